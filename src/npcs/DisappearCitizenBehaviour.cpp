// The character waiting in the dungeon.
#include "npcs/DisappearCitizenBehaviour.h"

#include "level/rooms/Room.h"
#include "npcs/CitizenController.h"
#include "npcs/QuestCitizenBehaviour.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "quests/DungeonQuest.h"
#include "quests/QuestBook.h"

namespace lf {

DungeonQuest* DisappearCitizenBehaviour::FindQuest() {
  if (!quest && !questName.empty()) {
    if (QuestBook* book = QuestBook::Find(runtime())) quest = book->Get(questName);
    if (!quest) Log::Error("Quest \"" + questName + "\" not found for " + node().name());
  }
  return quest;
}

bool DisappearCitizenBehaviour::InRoom() const {
  const NpcController* npc = controller();
  // The kind of location decides: a Room counts as the dungeon, anything else as the town.
  return npc && dynamic_cast<const Room*>(npc->location()) != nullptr;
}

void DisappearCitizenBehaviour::Init(NpcController& controller) {
  NpcBehaviour::Init(controller);  // InRoom needs the controller
  DungeonQuest* q = FindQuest();
  const bool complete = q && q->IsComplete();
  // Found already: gone from the room; not found yet: not in the town.
  if (complete == InRoom()) {
    if (auto* citizen = dynamic_cast<CitizenController*>(&controller)) citizen->Hide();
    // Returning before the default Init leaves the idle timer at 0 and the dialog unsubscribed, so
    // a hidden character neither picks actions nor completes the quest.
    return;
  }
  CitizenDefaultBehaviour::Init(controller);
  if (!complete) controller.ShowMessageBubble(true);
}

void DisappearCitizenBehaviour::OnDialogFinish() {
  DungeonQuest* q = FindQuest();
  // The completion check makes a repeated talk in the same room harmless: the reward is given
  // once.
  if (!q || !InRoom() || q->IsComplete()) return;
  // Completion is recorded before the reward is handed out, and listeners are told only after
  // Finish, so they see the quest in its final state.
  q->Complete();
  NpcController* npc = controller();
  if (Node* hero = hero_.Get(); npc && hero) GiveRewardItem(*npc, *hero, q->rewardItem);
  q->Finish();
  onQuestComplete.Raise();
  // The controller is fetched again because a listener of the event may have removed the NPC.
  if (NpcController* still = controller()) still->ShowMessageBubble(false);
}

void DisappearCitizenBehaviour::Configure(const ComponentConfig& config) {
  CitizenDefaultBehaviour::Configure(config);
  questName = config.fields().String("quest", questName);
}

}  // namespace lf
