// The boss room: a reward chest lies there from the start; pulling the lever shuts the room,
// summons the floor's boss on the boss spot and starts the fight, whose progress is the boss's
// health; the boss's death reopens the room and finishes the scenario. Only the items and the
// finished flag outlive a visit: a fight left unfinished starts over with a fresh boss.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "core/data/Data.h"
#include "platform/scene/Weak.h"
#include "scenarios/base/RoomScenario.h"

namespace lf {

class BossScenarioConfig;
class BossScenarioStage;
class CreatureController;
class Lever;
class UnitController;

class BossRoomScenario : public RoomScenario {
 public:
  struct BossScenarioData : Data::Scenario {
    std::vector<Element> items;
    bool completed = false;

   protected:
    void WriteFields(Json& object) const override;
    void ReadFields(const JsonReader& object) override;
  };

  void Init(Room& room, const RoomScenarioConfig& scenarioConfig) override;
  // Stores the items and the finished flag.
  void Release() override;

  // The living boss's node, or nullptr before the fight and after it.
  Node* boss() const override;
  CreatureController* bossCreature() const { return boss_.Get(); }
  BossScenarioStage* scenarioStage() const { return scenarioStage_.Get(); }

 private:
  void SetUp(Room& room);
  BossScenarioStage* FindOrBuildStage(Room& room);
  Lever* MakeLever(Room& room, Node& stageNode);
  // Where a lever the template lacks goes: a walkable point a few steps from the boss spot, clear
  // of the other spots.
  static glm::vec3 LeverPlace(Room& room);
  void OnFightStart();
  void OnBossDied();

  const BossScenarioConfig* config_ = nullptr;
  Weak<BossScenarioStage> scenarioStage_;
  Weak<CreatureController> boss_;
};

}  // namespace lf
