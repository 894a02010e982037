// The temple quest: levers switch the room between stages of moving blocks and traps until the
// combination that opens the way is found; the townsperson waiting behind them completes the quest
// when the hero has talked to them.
#pragma once

#include "platform/scene/Weak.h"
#include "scenarios/quest/QuestRoomBuilder.h"
#include "scenarios/quest/TempleQuestController.h"
#include "scenarios/quest/QuestScenario.h"

namespace lf {

class CitizenController;
class TempleQuestConfig;
class TempleQuestController;

class TempleQuestScenario : public QuestScenario {
 public:
  using QuestScenarioData = QuestScenario::QuestScenarioData;

  void Init(Room& room, const RoomScenarioConfig& scenarioConfig) override;

  TempleQuestController* controller() const { return controller_.Get(); }
  CitizenController* citizen() const { return citizen_.Get(); }

 protected:
  void Prepare(Room& room) override { controller_ = FindQuestController<TempleQuestController>(room); }
  void SetUp(Room& room) override;

 private:
  void PlaceCitizen(Room& room);

  const TempleQuestConfig* config_ = nullptr;
  Weak<TempleQuestController> controller_;
  Weak<CitizenController> citizen_;
  bool reported_ = false;  // onFinished raised in this visit
};

}  // namespace lf
