/*
 * Connects the lever controller to the quest's record. SetUp restores the record, then either puts
 * the controller in its completed arrangement or runs it, and the callback given to the
 * controller's Init brings success back to OnCompleted.
 */
#include "scenarios/quest/DungeonQuestScenario.h"

#include "hero/controller/HeroController.h"
#include "level/rooms/Room.h"
#include "scenarios/quest/DungeonQuestController.h"
#include "scenarios/quest/QuestRoomBuilder.h"
#include "scenarios/quest/QuestScenarioConfigs.h"
#include "scenarios/quest/QuestScenarioQuests.h"

namespace lf {

void DungeonQuestScenario::Init(Room& room, const RoomScenarioConfig& scenarioConfig) {
  config_ = dynamic_cast<const DungeonQuestConfig*>(&scenarioConfig);
  QuestScenario::Init(room, scenarioConfig);
}

void DungeonQuestScenario::SetUp(Room& room) {
  Restore(room);
  hero_ = room.GetHero();
  DungeonQuestController* controller = controller_.Get();
  if (!controller) return;
  controller->Init(room, [self = Weak<DungeonQuestScenario>(this)] {
    if (DungeonQuestScenario* scenario = self.Get()) scenario->OnCompleted();
  });
  if (completed_) {
    controller->Completed();
    return;
  }
  controller->Run();
}

void DungeonQuestScenario::OnCompleted() {
  if (config_) CompleteQuest(runtime(), config_->quest);
  Room* room = room_.Get();
  Node* node = hero_.Get();
  // Hero and room are held weakly and may be gone by now; the camera step is then skipped, but
  // OnFinished still runs.
  if (HeroController* hero = node ? node->GetComponent<HeroController>() : nullptr; hero && room) {
    hero->GetAttention(room->node(), ATTENTION_TIME);
  }
  OnFinished();
}

}  // namespace lf
