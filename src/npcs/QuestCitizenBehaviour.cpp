// Quest givers.
#include "npcs/QuestCitizenBehaviour.h"

#include "level/rooms/Location.h"
#include "loot/world/Item.h"
#include "loot/world/LocationItems.h"
#include "loot/world/WorldItems.h"
#include "npcs/NpcController.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "quests/DungeonQuest.h"
#include "quests/QuestBook.h"

namespace lf {

// Checks the name, item maker and location before making anything, so an early false leaves the
// world unchanged.
bool GiveRewardItem(NpcController& giver, Node& hero, const std::string& item) {
  if (item.empty()) return false;
  WorldItems* maker = WorldItems::Find(giver.runtime());
  Location* location = giver.location();
  if (!maker || !location) return false;
  // A hero at x = 0 and a giver at x = 2 put the item at x = 1.
  const glm::vec3 at = (hero.position() + giver.position()) * 0.5f;
  Item* reward = maker->Instantiate(item, at, hero.rotation());
  if (!reward) {
    Log::Error("Quest reward \"" + item + "\" cannot be made");
    return false;
  }
  // The item joins the giver's location first; only then does the hero interact with it.
  LocationItems::Of(*location).AddItem(*reward, false);
  reward->Interact(hero);
  return true;
}

// A quest once found is kept in quest and not looked up again. A failed lookup is not remembered,
// so the next call searches and logs again. Without a quest or a name it returns null silently.
DungeonQuest* QuestCitizenBehaviour::FindQuest() {
  if (!quest && !questName.empty()) {
    if (QuestBook* book = QuestBook::Find(runtime())) quest = book->Get(questName);
    if (!quest) Log::Error("Quest \"" + questName + "\" not found for " + node().name());
  }
  return quest;
}

void QuestCitizenBehaviour::Init(NpcController& controller) {
  DungeonQuest* q = FindQuest();
  if (q && questRewarder && q->IsComplete() && !q->IsRewarded()) controller.ShowMessageBubble(true);
  CitizenDefaultBehaviour::Init(controller);
}

void QuestCitizenBehaviour::OnDialogFinish() {
  DungeonQuest* q = FindQuest();
  if (!q) return;
  // Completion comes before the reward check, which asks IsComplete() again, so one talk can both
  // complete the quest and pay it out.
  if (questCompleter && !q->IsComplete()) {
    q->Complete();
    onQuestComplete.Raise();
  }
  if (questRewarder && q->IsComplete() && !q->IsRewarded()) {
    NpcController* npc = controller();
    if (Node* hero = hero_.Get(); npc && hero) GiveRewardItem(*npc, *hero, q->rewardItem);
    if (npc) npc->ShowMessageBubble(false);
    // Finish() does not depend on an item, so a quest with an empty rewardItem is closed as well.
    q->Finish();
  }
}

void QuestCitizenBehaviour::Configure(const ComponentConfig& config) {
  CitizenDefaultBehaviour::Configure(config);
  const JsonReader& f = config.fields();
  // An absent field keeps the value the member already has.
  questName = f.String("quest", questName);
  questCompleter = f.Bool("questCompleter", questCompleter);
  questRewarder = f.Bool("questRewarder", questRewarder);
}

}  // namespace lf
