// The dungeon quest: levers pulled in a secret random order open a gateway step by step; a wrong
// pull fires its dart traps and starts the order over. The open gateway completes the configured
// dungeon quest, and the camera shows the room for a moment.
#pragma once

#include "platform/scene/Weak.h"
#include "scenarios/quest/QuestRoomBuilder.h"
#include "scenarios/quest/DungeonQuestController.h"
#include "scenarios/quest/QuestScenario.h"

namespace lf {

class DungeonQuestConfig;
class DungeonQuestController;

class DungeonQuestScenario : public QuestScenario {
 public:
  using QuestScenarioData = QuestScenario::QuestScenarioData;
  static constexpr float ATTENTION_TIME = 2.0f;  // seconds the camera shows the opened room

  void Init(Room& room, const RoomScenarioConfig& scenarioConfig) override;

  DungeonQuestController* controller() const { return controller_.Get(); }

 protected:
  void Prepare(Room& room) override { controller_ = FindQuestController<DungeonQuestController>(room); }
  void SetUp(Room& room) override;

 private:
  void OnCompleted();

  const DungeonQuestConfig* config_ = nullptr;
  Weak<DungeonQuestController> controller_;
  Weak<Node> hero_;
};

}  // namespace lf
