// The floor driver on the null back ends: floors generated once and stored, arrival rooms and
// points, walking through doors with one room alive, portals, and a restart from the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "core/save/GameResources.h"
#include "level/controller/LevelController.h"
#include "level/controller/LevelTestRuntime.h"
#include "level/elements/Door.h"
#include "level/elements/Portal.h"
#include "level/rooms/Room.h"
#include "platform/log/Log.h"

namespace lf {
namespace {

using Transition = Data::Hero::Location::Transition;
using Teleport = Data::Hero::Location::Teleport;

// A stored-in-memory game whose hero stands on `floor` with that transition, as the scene before
// would leave it.
void PrepareGame(Runtime& runtime, int floor, std::optional<Transition> transition) {
  GameResources* resources = GameResources::Instantiate(runtime);
  Data::Hero hero;
  hero.location.level = floor;
  hero.location.transition = transition;
  resources->data.StartGame(hero, 0, Data::Dungeon::LEVELS_COUNT);
}

bool HasLine(const LogCapture& log, const std::string& text) {
  return std::any_of(log.lines().begin(), log.lines().end(), [&](const auto& line) { return line.text == text; });
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Uses the current room's first door as the hero would and runs frames until the next room is in.
Room* WalkThroughFirstDoor(test::LevelTestRuntime& runtime, LevelController& controller, Direction* side) {
  Room* before = controller.currentRoom();
  const std::vector<Door*> doors = before->GetDoors();
  if (doors.empty()) return nullptr;
  *side = doors.front()->direction();
  doors.front()->Interact(*controller.hero());
  for (int i = 0; i < 300 && controller.currentRoom() == before; ++i) runtime.Run(1);
  runtime.Run(2);  // the old room's destruction has run
  return controller.currentRoom();
}

TEST(LevelController, FirstEntryGeneratesStoresAndArrivesFromTheTown) {
  MemoryStore store;
  test::LevelTestRuntime runtime(store);
  LogCapture log;
  LevelController& controller = runtime.AddController();
  runtime.Run(3);
  ASSERT_TRUE(controller.started());
  Data::Dungeon& dungeon = controller.data().dungeon();
  EXPECT_EQ(dungeon.stage, Data::Dungeon::Stage::InProgress);
  ASSERT_TRUE(dungeon.levels[0].has_value());
  EXPECT_FALSE(dungeon.levels[0]->empty());
  EXPECT_EQ(controller.level(), &*dungeon.levels[0]);
  for (int floor = 1; floor < Data::Dungeon::LEVELS_COUNT; ++floor) {
    EXPECT_TRUE(!dungeon.levels[floor] || dungeon.levels[floor]->empty()) << floor;
  }
  EXPECT_EQ(dungeon.hero().progress.maxDungeonLevel, 0);
  EXPECT_FALSE(dungeon.hero().location.transition.has_value()) << "the transition is used up";

  // From the town onto the first floor: the Exit room, at its Town portal.
  Room* room = controller.currentRoom();
  ASSERT_NE(room, nullptr);
  ASSERT_EQ(room->data()->type, Data::Room::Type::Exit);
  EXPECT_TRUE(room->data()->visited);
  ASSERT_TRUE(room->data()->cache.has_value());
  EXPECT_EQ(dungeon.hero().location.id, room->data()->id);
  Portal* portal = room->FindPortal(Destination::Town);
  ASSERT_NE(portal, nullptr);
  ExpectNear(controller.hero()->position(), portal->spawnPoint());
  EXPECT_EQ(room->GetHero(), controller.hero());
  EXPECT_EQ(runtime.RoomCount(), 1);
  // Play time runs with the physics steps.
  EXPECT_GT(controller.time(), 0.0f);
  EXPECT_FLOAT_EQ(controller.time(), dungeon.time);
  for (const auto& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

struct ArrivalCase {
  const char* name;
  int floor;
  int from;
  Data::Room::Type room;
  Destination portal;
};

TEST(LevelController, ArrivalRoomAndPointFollowTheTransition) {
  const std::array<ArrivalCase, 3> cases{{
      {"down the stairs from above", 2, 1, Data::Room::Type::Start, Destination::Up},
      {"up the stairs from below", 2, 3, Data::Room::Type::Boss, Destination::Down},
      {"from the town onto the first floor", 0, Data::Hero::Location::TOWN, Data::Room::Type::Exit, Destination::Town},
  }};
  for (const ArrivalCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryStore store;
    test::LevelTestRuntime runtime(store);
    Transition transition;
    transition.level = c.from;
    PrepareGame(runtime.runtime(), c.floor, transition);
    LevelController& controller = runtime.AddController();
    runtime.Run(2);
    ASSERT_TRUE(controller.started());
    EXPECT_EQ(controller.floorIndex(), c.floor);
    Room* room = controller.currentRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->data(), controller.level()->GetRoomByType(c.room));
    Portal* portal = room->FindPortal(c.portal);
    ASSERT_NE(portal, nullptr);
    ExpectNear(controller.hero()->position(), portal->spawnPoint());
    EXPECT_FALSE(controller.data().dungeon().hero().location.transition.has_value());
  }
}

TEST(LevelController, TeleportArrivalUsesTheRoomIdAndPointWithNoRotation) {
  MemoryStore store;
  test::LevelTestRuntime runtime(store);
  Transition transition;
  transition.level = Data::Hero::Location::TOWN;
  transition.teleport = Teleport{3, glm::vec3(1.5f, 0.0f, -2.0f)};
  PrepareGame(runtime.runtime(), 1, transition);
  LevelController& controller = runtime.AddController();
  runtime.Run(2);
  ASSERT_NE(controller.currentRoom(), nullptr);
  EXPECT_EQ(controller.currentRoom()->data()->id, 3);
  ExpectNear(controller.hero()->position(), {1.5f, 0.0f, -2.0f});
  const glm::quat rotation = controller.hero()->rotation();
  EXPECT_NEAR(std::abs(rotation.w), 1.0f, 1e-5f);
}

TEST(LevelController, MissingArrivalRoomOrConfigurationStopsTheStart) {
  {
    MemoryStore store;
    test::LevelTestRuntime runtime(store);
    LogCapture log;
    Transition transition;
    transition.teleport = Teleport{999, glm::vec3(0.0f)};
    PrepareGame(runtime.runtime(), 1, transition);
    LevelController& controller = runtime.AddController();
    runtime.Run(2);
    EXPECT_TRUE(HasLine(log, "Can't found start room!"));
    EXPECT_FALSE(controller.started());
    EXPECT_EQ(controller.hero(), nullptr);
    EXPECT_EQ(runtime.RoomCount(), 0);
  }
  {
    MemoryStore store;
    test::LevelTestRuntime runtime(store);
    LogCapture log;
    LevelController& controller = runtime.AddController();
    controller.levelResourcesPath = "Levels/Missing{0}";
    runtime.Run(2);
    EXPECT_TRUE(HasLine(log, "'Levels/Missing1' not found"));
    EXPECT_FALSE(controller.started());
    EXPECT_EQ(runtime.RoomCount(), 0);
  }
}

TEST(LevelController, ADoorBuildsTheNeighbourAtItsOppositeDoorAndRemovesTheOldRoom) {
  MemoryStore store;
  test::LevelTestRuntime runtime(store);
  Transition transition;
  transition.level = 1;
  PrepareGame(runtime.runtime(), 2, transition);
  LevelController& controller = runtime.AddController();
  runtime.Run(2);
  ASSERT_NE(controller.currentRoom(), nullptr);
  const Data::Room start = *controller.currentRoom()->data();

  Direction side = Direction::Up;
  Room* next = WalkThroughFirstDoor(runtime, controller, &side);
  ASSERT_NE(next, nullptr);
  const std::optional<Data::Room::Coordinate> coordinate = start.GetConnectedRoomCoordinate(side);
  ASSERT_TRUE(coordinate.has_value());
  Data::Room* record = controller.level()->GetRoomByCoordinate(*coordinate);
  ASSERT_EQ(next->data(), record);
  EXPECT_EQ(runtime.RoomCount(), 1) << "only the current room is alive";
  EXPECT_TRUE(record->visited);
  ASSERT_TRUE(record->cache.has_value());
  EXPECT_EQ(controller.data().dungeon().hero().location.id, record->id);
  Door* entry = next->FindDoor(InvertDirection(side));
  ASSERT_NE(entry, nullptr);
  ExpectNear(controller.hero()->position(), entry->spawnPoint());
  EXPECT_EQ(next->GetHero(), controller.hero());

  // Back through the entry door: the first room again, its cache kept.
  const Data::Room::Cache cache = *controller.level()->GetRoomById(start.id)->cache;
  entry->Interact(*controller.hero());
  for (int i = 0; i < 300 && controller.currentRoom() == next; ++i) runtime.Run(1);
  runtime.Run(2);
  ASSERT_NE(controller.currentRoom(), nullptr);
  EXPECT_EQ(controller.currentRoom()->data()->id, start.id);
  EXPECT_EQ(*controller.currentRoom()->data()->cache, cache);
  EXPECT_EQ(runtime.RoomCount(), 1);
}

TEST(LevelController, AStoredFloorIsReusedAfterARestart) {
  MemoryStore store;
  Data::Level before;
  int roomId = -1;
  glm::vec3 standing(0.0f);
  {
    test::LevelTestRuntime runtime(store, 7);
    Transition transition;
    transition.level = 2;
    PrepareGame(runtime.runtime(), 3, transition);
    LevelController& controller = runtime.AddController();
    runtime.Run(2);
    Direction side = Direction::Up;
    ASSERT_NE(WalkThroughFirstDoor(runtime, controller, &side), nullptr);
    standing = controller.hero()->position() + glm::vec3(0.5f, 0.0f, 0.25f);
    controller.hero()->SetPosition(standing);
    runtime.runtime().onApplicationPause.Raise(runtime.runtime(), true);  // the save point
    before = *controller.level();
    roomId = controller.currentRoom()->data()->id;
  }
  // Another seed: a regenerated floor would differ.
  test::LevelTestRuntime runtime(store, 12345);
  LevelController& controller = runtime.AddController();
  runtime.Run(2);
  ASSERT_TRUE(controller.started());
  EXPECT_EQ(controller.floorIndex(), 3);
  ASSERT_NE(controller.level(), nullptr);
  // Same rooms, visited flags and caches. The document keeps no "nothing" for the cache of a room
  // never entered (it reads back as a default cache), and such a room gets a fresh one on entry.
  ASSERT_EQ(controller.level()->rooms.size(), before.rooms.size());
  for (std::size_t i = 0; i < before.rooms.size(); ++i) {
    Data::Room loaded = controller.level()->rooms[i];
    if (!before.rooms[i].visited && i != static_cast<std::size_t>(roomId)) loaded.cache = before.rooms[i].cache;
    EXPECT_EQ(loaded, before.rooms[i]) << "room " << i;
  }
  ASSERT_NE(controller.currentRoom(), nullptr);
  EXPECT_EQ(controller.currentRoom()->data()->id, roomId);
  ExpectNear(controller.hero()->position(), standing);
  EXPECT_EQ(std::count_if(before.rooms.begin(), before.rooms.end(), [](const Data::Room& r) { return r.visited; }), 2);
}

TEST(LevelController, PortalsLeaveTheFloorButNeverOffTheEndsOfTheDungeon) {
  struct PortalCase {
    const char* name;
    int floor;
    Destination destination;
    const char* message;  // "" when the portal leads somewhere
    const char* scene;
    int level;
  };
  const std::array<PortalCase, 5> cases{{
      {"down from the last floor", Data::Dungeon::LEVELS_COUNT - 1, Destination::Down, "Last level", "", 14},
      {"up from the first floor", 0, Destination::Up, "First level", "", 0},
      {"down", 2, Destination::Down, "", "Level", 3},
      {"up", 2, Destination::Up, "", "Level", 1},
      {"to the town", 0, Destination::Town, "", "Town", Data::Hero::Location::TOWN},
  }};
  for (const PortalCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryStore store;
    test::LevelTestRuntime runtime(store);
    LogCapture log;
    Transition transition;
    transition.level = c.floor - 1;
    PrepareGame(runtime.runtime(), c.floor, transition);
    LevelController& controller = runtime.AddController();
    runtime.Run(2);
    Room* room = controller.currentRoom();
    ASSERT_NE(room, nullptr);
    controller.OnPortal(c.destination);
    const Data::Hero::Location& location = controller.data().dungeon().hero().location;
    EXPECT_EQ(location.level, c.level);
    if (*c.message) {
      EXPECT_TRUE(HasLine(log, c.message));
      EXPECT_EQ(controller.currentRoom(), room) << "the hero keeps its room";
      EXPECT_FALSE(runtime.runtime().pendingScene().has_value());
      EXPECT_FALSE(location.transition.has_value());
    } else {
      EXPECT_EQ(controller.currentRoom(), nullptr);
      EXPECT_EQ(runtime.runtime().pendingScene(), std::optional<std::string>(c.scene));
      ASSERT_TRUE(location.transition.has_value());
      EXPECT_EQ(location.transition->level, c.floor);
    }
  }
}

TEST(LevelController, FindRoomsAndTeleportToRoom) {
  MemoryStore store;
  test::LevelTestRuntime runtime(store);
  Transition transition;
  transition.level = 1;
  PrepareGame(runtime.runtime(), 2, transition);
  LevelController& controller = runtime.AddController();
  runtime.Run(2);
  const std::array<Data::Room::Type, 2> types{Data::Room::Type::Boss, Data::Room::Type::Start};
  const std::vector<Data::Room*> found = controller.FindRooms(types);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_LT(found[0]->id, found[1]->id) << "in list order";
  Data::Room* boss = controller.level()->GetRoomByType(Data::Room::Type::Boss);
  controller.TeleportToRoom(*boss);
  runtime.Run(2);
  ASSERT_NE(controller.currentRoom(), nullptr);
  EXPECT_EQ(controller.currentRoom()->data(), boss);
  EXPECT_EQ(runtime.RoomCount(), 1);
  const std::vector<Door*> doors = controller.currentRoom()->GetDoors();
  EXPECT_TRUE(std::any_of(doors.begin(), doors.end(), [&](Door* d) {
    return glm::length(d->spawnPoint() - controller.hero()->position()) < 1e-4f;
  }));
}

}  // namespace
}  // namespace lf
