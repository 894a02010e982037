// The universal room: monsters that keep coming back. It spawns a drawn number at first and then,
// on a cooldown, one more whenever fewer than the most allowed are alive, catching up on the time
// the hero was away. It may lay out a reward and loot and hide a trap; the sprung trap locks the
// doors and sends waves, after which the room goes back to respawning.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "core/data/Data.h"
#include "platform/scene/Weak.h"
#include "scenarios/base/RoomScenario.h"

namespace lf {

class CreatureController;
class TrapScenarioTrigger;
class UnitController;
class UniversalScenarioConfig;
class WavesScenarioStage;

class UniversalRoomScenario : public RoomScenario {
 public:
  enum class Stage : int { Default = 0, Waves = 1 };

  struct UniversalScenarioData : Data::Scenario {
    enum class Trap : int { None = 0, Initiated = 1, Activated = 2 };
    std::vector<Element> items;
    std::vector<Element> creatures;
    std::vector<glm::vec3> spawnPoints;
    float time = 0.0f;  // the dungeon clock when the hero left
    Trap trap = Trap::None;
    glm::vec3 trapLocation{0.0f};

   protected:
    void WriteFields(Json& object) const override;
    void ReadFields(const JsonReader& object) override;
  };

  Event<UniversalRoomScenario&> onTrapTriggered;

  void Init(Room& room, const RoomScenarioConfig& scenarioConfig) override;
  // Stores items, living monsters, the remaining spawn points, the dungeon clock and the trap.
  void Release() override;

  Stage stage() const { return stage_; }
  float timer() const { return timer_; }
  std::size_t aliveCount() const { return creatures_.size(); }
  TrapScenarioTrigger* trapTrigger() const { return trapTrigger_.Get(); }
  const std::vector<glm::vec3>& spawnPoints() const { return spawnPoints_; }

  // Finds the room's waves stage or makes one that locks its doors (an authoring aid; set-up calls
  // it when the configuration asks for a built stage).
  WavesScenarioStage& SetupWaves();

 protected:
  void FixedUpdate(float fixedDeltaTime) override;

 private:
  void SetUp(Room& room);
  void LayOut(Room& room);
  bool Restore(Room& room);
  void PlaceTrap(Room& room, const glm::vec3& location, bool activated);
  bool AutoRespawnCreature(bool withEffect);
  CreatureController* SpawnCreature(const glm::vec3& point, bool withEffect);
  void Watch(CreatureController& creature);
  void OnCreatureDied(UnitController& unit);
  void OnTrapTriggered();
  void StartWaves();
  void NextWave();

  const UniversalScenarioConfig* config_ = nullptr;
  Weak<WavesScenarioStage> scenarioStage_;
  std::vector<glm::vec3> spawnPoints_;
  std::vector<glm::vec3> obstacles_;
  Stage stage_ = Stage::Default;
  float timer_ = 0.0f;
  int waveIndex_ = 0;
  float waveTimer_ = 0.0f;
  Weak<TrapScenarioTrigger> trapTrigger_;
  std::vector<Weak<CreatureController>> creatures_;
  bool setUp_ = false;
};

}  // namespace lf
