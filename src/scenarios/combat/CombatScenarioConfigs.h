// The configurations of the combat rooms: the plain room (one pack of monsters laid out once), the
// waves room (waves released by a trigger) and the universal room (monsters that keep coming back,
// an optional trap that starts waves). Read from a floor configuration's "scenarios" entries.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scenarios/base/RoomScenarioConfig.h"
#include "scenarios/base/RoomScenarioParts.h"

namespace lf {

class Random;

// kind "default", type Universal.
class DefaultScenarioConfig : public RoomScenarioConfig {
 public:
  std::string actionClip;               // battle music; the plain room does not play it
  std::string item;                     // reward on a chest spot, "" for none
  std::vector<ScenarioCreatures> packs;  // one is chosen per room
  ScenarioLoot loot;

  Room::Type type() const override { return Room::Type::Universal; }
  RoomScenario* CreateScenario(Room& room) const override;
  // The first template of that name in the packs, in order.
  std::optional<std::string> FindCreatureByName(const std::string& name) const;

  static std::unique_ptr<RoomScenarioConfig> Read(const JsonReader& reader);
};

// The fields of the rooms that send waves.
struct WavesSettings {
  std::string actionClip;          // music while the waves run
  std::string newWaveSound;        // each wave's start
  std::string wavesStartedSound;   // the trigger fired
  std::string wavesFinishedSound;  // after the last wave
  std::vector<std::string> creatures;  // chosen uniformly at random
  std::vector<int> waves;          // monsters per wave, in order
  float waveDelay = 1.0f;          // pause before each wave
  float spawnRange = 2.0f;         // least spacing of spawned monsters

  // A uniformly random entry of creatures, or nothing when there is none.
  std::optional<std::string> GetRandomCreature(Random& random) const;
  std::optional<std::string> FindCreatureByName(const std::string& name) const;
  void Read(const JsonReader& reader);
};

// kind "waves", type Waves.
class WavesScenarioConfig : public RoomScenarioConfig {
 public:
  WavesSettings waves;
  std::string item;     // reward revealed when the waves are over, "" for none
  // The trigger template placed when the room template brings none ("" for none: a room without
  // its own trigger then never starts).
  std::string trigger;
  // Build the default stage (the room's doors lock during the waves) when the template has none.
  bool buildStage = true;

  Room::Type type() const override { return Room::Type::Waves; }
  RoomScenario* CreateScenario(Room& room) const override;

  static std::unique_ptr<RoomScenarioConfig> Read(const JsonReader& reader);
};

// kind "universal", type Universal.
class UniversalScenarioConfig : public RoomScenarioConfig {
 public:
  WavesSettings waves;
  std::string item;          // reward on a chest spot, "" for none
  float itemChance = 1.0f;   // probability that the reward is laid out
  Range::Int enemyCount;     // drawn at first; max = most monsters alive at once
  Range::Float respawnCooldown{5.0f, 5.0f};
  std::string trapTrigger;   // a TrapScenarioTrigger template, "" for none
  float trapChance = 0.0f;
  ScenarioLoot loot;
  bool buildStage = true;    // as for the waves room

  Room::Type type() const override { return Room::Type::Universal; }
  RoomScenario* CreateScenario(Room& room) const override;

  static std::unique_ptr<RoomScenarioConfig> Read(const JsonReader& reader);
};

}  // namespace lf
