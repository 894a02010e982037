// The supplies' world for the tests: the game's headless runtime over the shipped content and
// catalogue, the shipped hero, a dungeon room on a walkable 12 × 12 m floor (or a place that is no
// dungeon room), a floor of room records the test lays out, and what the hero says.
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
#include "platform/log/Log.h"
#include "scenarios/base/RoomScenarioConfig.h"
#include "support/GameTestRuntime.h"

namespace lf {
class HeroController;
struct ItemConfig;
}  // namespace lf

namespace lf::test {

// A floor of room records; a teleport is only recorded.
struct TestFloor : DungeonDataProvider {
  std::vector<Data::Room> rooms;
  std::vector<int> teleports;  // ids of the rooms the hero was sent to

  Data::Room& AddRoom(Data::Room::Type type, bool visited);
  float time() const override { return 0.0f; }
  std::vector<Data::Room*> FindRooms(std::span<const Data::Room::Type> types) override;
  void TeleportToRoom(Data::Room& roomData) override { teleports.push_back(roomData.id); }
  void Complete() override {}
};

class SupplyTest : public ::testing::Test {
 protected:
  static constexpr float STEP = 1.0f / 50.0f;

  explicit SupplyTest(std::uint64_t seed = 7);

  struct Spot {
    SpawnSpot::Type type;
    glm::vec3 position;
  };

  // The scenario of the room: a floor's "scenarios" entry (JSON with "kind") read as the floor
  // does; without one the room runs the base scenario, which only watches its creatures.
  void Configure(Room::Type type, const std::string& entry);
  // A dungeon room (record `record`, the first of the floor unless given) with these spots; the hero
  // stands at its centre. `walkable` false leaves it without a floor to stand things on.
  Room& EnterRoom(bool walkable = true);
  // A place that is no dungeon room (as the town is to the scrolls), on a walkable floor.
  Location& EnterTown();
  // The supply put into the backpack; its cell.
  int Give(const std::string& name);
  bool Holds(int cell, const std::string& name) const;
  // The inventory's use of the cell (what the screen and the quick slots call).
  bool Use(int cell);
  // A catalogue item by name (the test fails when it is missing).
  const ItemConfig& Item(const std::string& name);
  void Wait(float seconds);
  // Whether a line of the log holds `part`.
  static bool Logged(const LogCapture& log, std::string_view part);
  // Floating messages shown over the hero so far (text and colour), in order.
  struct Message {
    std::string text;
    glm::vec4 color;
  };
  std::vector<Message> Messages();

  GameTestRuntime runtime_;
  Data::Hero heroData_;
  TestFloor floor_;
  Data::Room* record_ = nullptr;
  DungeonLevelConfig levelConfig_;
  RoomScenarioConfigs scenarios_;
  std::vector<Spot> spots;
  Room* room_ = nullptr;
  HeroController* hero_ = nullptr;
  std::vector<std::string> said;

 private:
  HeroController& PlaceHero(Location& location);
  Subscription saying_;
};

}  // namespace lf::test
