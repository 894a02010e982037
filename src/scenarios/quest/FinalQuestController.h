// The final room's mechanisms: the start trigger that wakes the boss, the end trigger that ends
// the game, the entrance platform that sinks behind the hero when the fight starts and the exit
// platform that rises when the boss dies.
#pragma once

#include "platform/scene/Weak.h"
#include "scenarios/quest/QuestScenarioController.h"

namespace lf {

class QuestRoomPlatform;
class ScenarioTrigger;

class FinalQuestController : public QuestScenarioController {
 public:
  Weak<ScenarioTrigger> startTrigger;
  Weak<ScenarioTrigger> endTrigger;
  Weak<QuestRoomPlatform> entrancePlatform;
  Weak<QuestRoomPlatform> exitPlatform;

  // The entrance shown; the exit shown when the quest is completed, else sunk.
  void Init(bool completed);
  // The fight starts: the entrance sinks, so the hero cannot leave.
  void Run() override;
  // The boss is dead: the exit rises. No callback.
  void Finish() override;
};

}  // namespace lf
