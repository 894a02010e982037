// The final room: stepping onto the start trigger wakes the final boss and sinks the entrance
// behind the hero; the boss's death raises the exit and completes the final quest; stepping onto
// the end trigger then completes the dungeon (saved, and the closing scene loaded a second later).
#pragma once

#include "platform/scene/Weak.h"
#include "scenarios/quest/QuestRoomBuilder.h"
#include "scenarios/quest/FinalQuestController.h"
#include "scenarios/quest/QuestScenario.h"

namespace lf {

class CreatureController;
class FinalQuestConfig;
class FinalQuestController;

class FinalQuestScenario : public QuestScenario {
 public:
  using FinalQuestScenarioData = QuestScenario::QuestScenarioData;
  static constexpr float COMPLETE_DELAY = 1.0f;  // seconds between the end trigger and the end

  void Init(Room& room, const RoomScenarioConfig& scenarioConfig) override;

  // The living boss's node (inert until the fight starts), or nullptr.
  Node* boss() const override;
  CreatureController* bossCreature() const { return boss_.Get(); }
  FinalQuestController* questController() const { return questController_.Get(); }
  bool ending() const { return ending_; }

 protected:
  void Prepare(Room& room) override { questController_ = FindQuestController<FinalQuestController>(room); }
  void SetUp(Room& room) override;
  void Update(float deltaTime) override;

 private:
  bool PlaceBoss(Room& room);
  void InitEndTrigger(Room& room);
  void OnStart();
  void OnBossDied();
  void OnEnd();

  const FinalQuestConfig* config_ = nullptr;
  Weak<FinalQuestController> questController_;
  Weak<CreatureController> boss_;
  bool ending_ = false;
  float endTimer_ = 0.0f;
  bool ended_ = false;
};

}  // namespace lf
