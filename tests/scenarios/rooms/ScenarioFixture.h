// A room scenario's world for the tests: the game's headless runtime over the shipped content, a
// 16 × 16 m walkable room whose spawn points and spots the test sets, a door, a hero, a dungeon
// clock the test moves, and a music service that records what the scenarios ask for. Leaving and
// returning rebuild the room from its saved record, as the floor driver does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/data/Data.h"
#include "generation/level/DungeonLevelConfig.h"
#include "level/rooms/DungeonDataProvider.h"
#include "level/rooms/Room.h"
#include "level/rooms/SpawnSpot.h"
#include "scenarios/base/RoomScenarioConfig.h"
#include "scenarios/base/ScenarioMusic.h"
#include "support/GameTestRuntime.h"

namespace lf {
class CreatureController;
class Door;
class HeroController;
class Item;
class RoomScenario;
}  // namespace lf

namespace lf::test {

// A room whose spawn points the test sets.
class ScenarioTestRoom : public Room {
 public:
  std::vector<glm::vec3> GetSpawnPoints() override { return points; }
  std::vector<glm::vec3> points;
};

struct TestClock : DungeonDataProvider {
  float now = 0.0f;
  float time() const override { return now; }
  std::vector<Data::Room*> FindRooms(std::span<const Data::Room::Type>) override { return {}; }
  void TeleportToRoom(Data::Room&) override {}
  void Complete() override {}
};

class RecordingMusic : public ScenarioMusic {
 public:
  void PlayTheme(const std::string& clip) override { themes.push_back(clip); }
  void PlayPrevious() override { themes.push_back("<previous>"); }
  void PlayEffect(const std::string& clip) override { effects.push_back(clip); }
  std::vector<std::string> themes;
  std::vector<std::string> effects;
};

class ScenarioTest : public ::testing::Test {
 protected:
  static constexpr float STEP = 1.0f / 50.0f;

  explicit ScenarioTest(std::uint64_t seed = 7);
  ~ScenarioTest() override;

  struct Spot {
    SpawnSpot::Type type;
    glm::vec3 position;
  };

  // The configuration of a floor's "scenarios" entry (JSON with "kind"), read as the floor does;
  // the test fails on reading errors.
  void Configure(Room::Type type, const std::string& entry);
  // The room of the configured type with these spots and spawn points, the hero placed at `hero`.
  Room& Enter(const glm::vec3& hero = {0.0f, 0.0f, 6.0f});
  // The shipped room template of that name, built as the floor driver builds it, the hero at its
  // first door's arrival point. Nothing (and a test failure) when it cannot be built.
  Room* EnterTemplate(const std::string& name);
  // The hero leaves through a door: the scenario is released and the room removed.
  void Leave();
  // Seconds of real frames.
  void Wait(float seconds);

  RoomScenario* scenario() const;
  std::vector<CreatureController*> Creatures() const;
  std::vector<Item*> Items() const;
  Door* door() const;

  GameTestRuntime runtime_;
  RecordingMusic music_;
  TestClock clock_;
  Data::Room data_;
  DungeonLevelConfig levelConfig_;
  RoomScenarioConfigs scenarios_;
  std::vector<Spot> spots;
  std::vector<glm::vec3> points;
  bool withDoor = true;
  Room* room_ = nullptr;
  HeroController* hero_ = nullptr;
  Data::Hero heroData_;
};

// A grid of points, `step` apart, covering the square of half-size `extent` around the origin.
std::vector<glm::vec3> GridPoints(float extent, float step);

}  // namespace lf::test
