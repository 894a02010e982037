// The waves room: waits for the hero to set off its trigger, locks its doors, sends its waves of
// monsters (each one after the previous has been killed and a pause), then unlocks the doors,
// reveals its reward and finishes. Only the items and the finished flag outlive a visit.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "core/data/Data.h"
#include "platform/scene/Weak.h"
#include "scenarios/base/RoomScenario.h"

namespace lf {

class CreatureController;
class Item;
class ScenarioTrigger;
class UnitController;
class WavesScenarioConfig;
class WavesScenarioStage;

class WavesRoomScenario : public RoomScenario {
 public:
  struct WavesScenarioData : Data::Scenario {
    std::vector<Element> items;
    bool completed = false;

   protected:
    void WriteFields(Json& object) const override;
    void ReadFields(const JsonReader& object) override;
  };

  void Init(Room& room, const RoomScenarioConfig& scenarioConfig) override;
  // Stores the items and the finished flag.
  void Release() override;

  int waveIndex() const { return waveIndex_; }
  float timer() const { return timer_; }
  std::size_t aliveCount() const { return creatures_.size(); }
  WavesScenarioStage* stage() const { return scenarioStage_.Get(); }
  ScenarioTrigger* trigger() const { return trigger_.Get(); }

 protected:
  void FixedUpdate(float fixedDeltaTime) override;

 private:
  void SetUp(Room& room);
  void PrepareReward(Room& room);
  void PrepareTrigger(Room& room);
  void OnWavesStarted();
  void NextWave();
  CreatureController* SpawnCreature(const glm::vec3& point);
  void OnCreatureDied(UnitController& unit);

  const WavesScenarioConfig* config_ = nullptr;
  Weak<WavesScenarioStage> scenarioStage_;
  Weak<Item> scenarioItem_;
  Weak<ScenarioTrigger> trigger_;
  int waveIndex_ = 0;
  std::vector<glm::vec3> spawnPoints_;
  std::vector<glm::vec3> obstacles_;
  float timer_ = 0.0f;
  std::vector<Weak<CreatureController>> creatures_;
};

}  // namespace lf
