// The floor driver on the null back ends: floors generated once and stored, arrival rooms and
// points, walking through doors with one room alive, portals, and a restart from the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "core/save/GameResources.h"
#include "level/controller/LevelController.h"
#include "level/controller/LevelStatistics.h"
#include "level/controller/LevelTestRuntime.h"
#include "level/elements/Door.h"
#include "level/elements/Portal.h"
#include "level/rooms/Room.h"
#include "level/roomtemplates/RoomTemplate.h"
#include "platform/store/MemoryStore.h"
#include "scenarios/base/RoomScenario.h"
#include "platform/log/Log.h"

namespace lf {
namespace {

using Transition = Data::Hero::Location::Transition;
using Teleport = Data::Hero::Location::Teleport;

// A stored-in-memory game whose hero stands on `floor` with that transition, as the scene before
// would leave it.
void PrepareGame(Runtime& runtime, int floor, std::optional<Transition> transition) {
  // Instantiate ties the save tree to the runtime, where the controller finds it later, so this
  // has to run before the controller's first frame.
  GameResources* resources = GameResources::Instantiate(runtime);
  Data::Hero hero;
  hero.location.level = floor;
  // Without a transition the hero counts as standing in its stored room, not as arriving.
  hero.location.transition = transition;
  resources->data.StartGame(hero, 0, Data::Dungeon::LEVELS_COUNT);
}

bool HasLine(const LogCapture& log, const std::string& text) {
  // The whole line has to match, not a part of it.
  return std::any_of(log.lines().begin(), log.lines().end(), [&](const auto& line) { return line.text == text; });
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Uses the current room's first door as the hero would and runs frames until the next room is in.
Room* WalkThroughFirstDoor(test::LevelTestRuntime& runtime, LevelController& controller, Direction* side) {
  // After the walk this pointer is only compared, not followed, since the room it points to has
  // been destroyed.
  Room* before = controller.currentRoom();
  const std::vector<Door*> doors = before->GetDoors();
  if (doors.empty()) return nullptr;
  *side = doors.front()->direction();
  // The direction is read before this call because the door disappears together with its room.
  doors.front()->Interact(*controller.hero());
  // The limit of 300 frames ends the loop when the door leads nowhere; the caller then gets the
  // old room back.
  for (int i = 0; i < 300 && controller.currentRoom() == before; ++i) runtime.Run(1);
  runtime.Run(2);  // the old room's destruction has run
  return controller.currentRoom();
}

TEST(LevelController, FirstEntryGeneratesStoresAndArrivesFromTheTown) {
  MemoryStore store;
  test::LevelTestRuntime runtime(store);
  LogCapture log;
  // No game was prepared and the store is empty, so the controller has to start a new one by
  // itself.
  LevelController& controller = runtime.AddController();
  runtime.Run(3);
  ASSERT_TRUE(controller.started());
  Data::Dungeon& dungeon = controller.data().dungeon();
  EXPECT_EQ(dungeon.stage, Data::Dungeon::Stage::InProgress);
  ASSERT_TRUE(dungeon.levels[0].has_value());
  EXPECT_FALSE(dungeon.levels[0]->empty());
  // The controller works on the floor inside the save data and not on a copy, which is why changes
  // to its rooms get saved.
  EXPECT_EQ(controller.level(), &*dungeon.levels[0]);
  // Floors are generated when they are entered, so the others are still unset or empty.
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
  // Both clocks advance together; the dungeon's is the one kept in the save data.
  EXPECT_FLOAT_EQ(controller.time(), dungeon.time);
  for (const auto& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

// One arrival: the floor entered and the place left, with the room and the portal where the hero
// must appear. Floors are indexes from 0, and TOWN is the special value for the town.
struct ArrivalCase {
  const char* name;
  int floor;
  int from;
  Data::Room::Type room;
  Destination portal;
};

TEST(LevelController, ArrivalRoomAndPointFollowTheTransition) {
  // Coming from a smaller index means walking down, so the hero appears at the Start room's way
  // up. Coming from a larger one puts it in the Boss room by the way down.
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
    // A transition left in place would repeat this arrival the next time the floor is loaded.
    EXPECT_FALSE(controller.data().dungeon().hero().location.transition.has_value());
  }
}

TEST(LevelController, TeleportArrivalUsesTheRoomIdAndPointWithNoRotation) {
  MemoryStore store;
  test::LevelTestRuntime runtime(store);
  Transition transition;
  // The level alone would choose an arrival room by its portal; the teleport has to win over it.
  transition.level = Data::Hero::Location::TOWN;
  transition.teleport = Teleport{3, glm::vec3(1.5f, 0.0f, -2.0f)};
  PrepareGame(runtime.runtime(), 1, transition);
  LevelController& controller = runtime.AddController();
  runtime.Run(2);
  ASSERT_NE(controller.currentRoom(), nullptr);
  EXPECT_EQ(controller.currentRoom()->data()->id, 3);
  ExpectNear(controller.hero()->position(), {1.5f, 0.0f, -2.0f});
  const glm::quat rotation = controller.hero()->rotation();
  // A quaternion and its negative are the same rotation, so w near 1 or near -1 both mean none.
  EXPECT_NEAR(std::abs(rotation.w), 1.0f, 1e-5f);
}

TEST(LevelController, AStoredRoomThatIsNotOnTheFloorGivesTheFloorsArrivalRoom) {
  struct MissingRoomCase {
    const char* name;
    int floor;
    bool teleport;  // the missing room is a teleport's target, else the hero's stored room
    Data::Room::Type room;
    Destination portal;
  };
  const std::array<MissingRoomCase, 3> cases{{
      {"stored room on a deeper floor", 2, false, Data::Room::Type::Start, Destination::Up},
      {"stored room on the first floor", 0, false, Data::Room::Type::Exit, Destination::Town},
      {"teleport target", 3, true, Data::Room::Type::Start, Destination::Up},
  }};
  for (const MissingRoomCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryStore store;
    test::LevelTestRuntime runtime(store);
    LogCapture log;
    std::optional<Transition> transition;
    // Room 999 is not on the floor. Without a teleport there is no transition at all, so the
    // stored room id decides.
    if (c.teleport) transition = Transition{Data::Hero::Location::TOWN, false, Teleport{999, glm::vec3(0.0f)}};
    PrepareGame(runtime.runtime(), c.floor, transition);
    // Set for the teleport case too, so that falling back from the teleport to the stored room
    // finds nothing either.
    GameResources::Find(runtime.runtime())->data.dungeon().hero().location.id = 999;
    LevelController& controller = runtime.AddController();
    runtime.Run(2);
    ASSERT_TRUE(controller.started());
    EXPECT_FALSE(HasLine(log, "Can't found start room!"));
    Room* room = controller.currentRoom();
    ASSERT_NE(room, nullptr);
    // Both kinds of missing room end where a normal arrival from above would: the Exit room by the
    // Town portal on the first floor, the Start room by the way up on deeper ones.
    EXPECT_EQ(room->data(), controller.level()->GetRoomByType(c.room));
    Portal* portal = room->FindPortal(c.portal);
    ASSERT_NE(portal, nullptr);
    ExpectNear(controller.hero()->position(), portal->spawnPoint());
    const Data::Hero::Location& location = controller.data().dungeon().hero().location;
    EXPECT_EQ(location.id, room->data()->id) << "the repaired room is what a save point stores";
    EXPECT_FALSE(location.transition.has_value());
  }
}

TEST(LevelController, AFloorThatCannotBeSetUpIsAFatalErrorForThePlayer) {
  struct FatalCase {
    const char* name;
    const char* path;
    const char* detail;  // part of the message
    bool notFound;       // "not found" belongs in the message
  };
  // The first path's {0} is filled with the floor number counted from 1, so index 0 asks for
  // "Missing1". The second has no placeholder and names a file that exists but does not describe a
  // floor.
  const std::array<FatalCase, 2> cases{{
      {"missing floor file", "Levels/Missing{0}", "'Levels/Missing1' not found", true},
      {"a file that is no floor", "scenes/Level", "'scenes/Level' cannot be used", false},
  }};
  for (const FatalCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryStore store;
    test::LevelTestRuntime runtime(store);
    LogCapture log;
    LevelController& controller = runtime.AddController();
    // The path is read when the controller starts, so it must be set before the first frame runs.
    controller.levelResourcesPath = c.path;
    runtime.Run(2);
    EXPECT_FALSE(controller.started());
    EXPECT_EQ(runtime.RoomCount(), 0);
    ASSERT_TRUE(runtime.runtime().fatalError().has_value());
    const std::string& message = *runtime.runtime().fatalError();
    EXPECT_NE(message.find("cannot be loaded"), std::string::npos) << message;
    EXPECT_NE(message.find(c.detail), std::string::npos) << message;
    // Compares two truth values, so the second case also checks that a file which was found is not
    // called missing.
    EXPECT_EQ(message.find("not found") != std::string::npos, c.notFound) << message;
    EXPECT_TRUE(runtime.runtime().quitRequested());
    EXPECT_FALSE(store.HasKey(GameResources::DATA_KEY)) << "no save point is reached";
  }
}

// Runs frames until the current room changes or a while has passed (a door's leaf swings).
void RunUntilRoomChanges(test::LevelTestRuntime& runtime, LevelController& controller, Room* before) {
  // When the room is meant to stay, the whole 120 frames pass, long enough for a late change to
  // show. The function reports nothing, so callers check the room themselves.
  for (int i = 0; i < 120 && controller.currentRoom() == before; ++i) runtime.Run(1);
  runtime.Run(2);
}

TEST(LevelController, ADoorThatLeadsNowhereLeavesTheHeroInItsRoom) {
  // The three links a walk depends on, in order: the door's connection, the room record at its
  // coordinate, and a template to build that room from.
  enum class Fault { NoConnection, NoTargetRecord, TargetCannotBeBuilt };
  const std::array<std::pair<const char*, Fault>, 3> cases{{
      {"the connection is missing", Fault::NoConnection},
      {"no record at the connection", Fault::NoTargetRecord},
      {"the target has no template", Fault::TargetCannotBeBuilt},
  }};
  for (const auto& [name, fault] : cases) {
    SCOPED_TRACE(name);
    MemoryStore store;
    test::LevelTestRuntime runtime(store);
    Transition transition;
    transition.level = 1;
    PrepareGame(runtime.runtime(), 2, transition);
    LevelController& controller = runtime.AddController();
    runtime.Run(2);
    Room* room = controller.currentRoom();
    ASSERT_NE(room, nullptr);
    // A reference into the controller's own floor data, so the faults planted below are what the
    // next door use sees. The room itself is already built and keeps its door.
    Data::Room& record = *room->data();
    ASSERT_EQ(record.connections.size(), 1u);
    // Looked up before the faults are planted, because clearing the connections would lose the
    // coordinate.
    Data::Room* target = controller.level()->GetRoomByCoordinate(record.connections.front().coordinate);
    ASSERT_NE(target, nullptr);
    switch (fault) {
      case Fault::NoConnection: record.connections.clear(); break;
      // The connection keeps the old coordinate, where there is now no room.
      case Fault::NoTargetRecord: target->coordinate = {-40, -40}; break;
      case Fault::TargetCannotBeBuilt:
        // The record is still found by its coordinate, but no template fits a Default room with
        // mask 0.
        target->type = Data::Room::Type::Default;
        target->mask = 0;
        break;
    }
    const std::vector<Door*> doors = room->GetDoors();
    ASSERT_EQ(doors.size(), 1u);
    // Remembered to show that a failed walk leaves the running scenario in place and does not
    // restart it.
    RoomScenario* scenario = room->scenario();
    doors.front()->Interact(*controller.hero());
    RunUntilRoomChanges(runtime, controller, room);
    EXPECT_EQ(controller.currentRoom(), room);
    EXPECT_EQ(runtime.RoomCount(), 1);
    EXPECT_EQ(room->GetHero(), controller.hero());
    EXPECT_EQ(room->scenario(), scenario);
    EXPECT_TRUE(doors.front()->interactable()) << "the door can be tried again";
    // Asks the controller directly as well, without the door's swing in between: it must refuse
    // and report that.
    EXPECT_FALSE(controller.OnDoor(record.id, doors.front()->direction()));
    EXPECT_EQ(controller.currentRoom(), room);
  }
}

TEST(LevelController, APortalOffTheEndOfTheDungeonIsNotSpent) {
  // The hero comes up to floor 2, into its Boss room with the way down.
  MemoryStore store;
  test::LevelTestRuntime runtime(store);
  LogCapture log;
  PrepareGame(runtime.runtime(), 2, Transition{3, false, std::nullopt});
  LevelController& controller = runtime.AddController();
  runtime.Run(2);
  // A dungeon of three floors: this floor becomes its last.
  controller.data().dungeon().levels.resize(3);
  // Cutting off later floors leaves the current one where it is in memory, so the room and its
  // record remain valid.
  Room* room = controller.currentRoom();
  ASSERT_NE(room, nullptr);
  Portal* down = room->FindPortal(Destination::Down);
  ASSERT_NE(down, nullptr);
  // With three floors left, index 2 is the last and the portal would lead to index 3.
  down->Interact(*controller.hero());
  RunUntilRoomChanges(runtime, controller, room);
  EXPECT_TRUE(HasLine(log, "Last level"));
  EXPECT_EQ(controller.currentRoom(), room);
  // A portal that stayed used up after the refusal would leave the hero without it.
  EXPECT_TRUE(down->interactable());
  EXPECT_FALSE(runtime.runtime().pendingScene().has_value());
  EXPECT_EQ(controller.data().dungeon().hero().location.level, 2);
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
  // A copy of the record, kept for its id and connections, so the checks below compare with the
  // state before the walk.
  const Data::Room start = *controller.currentRoom()->data();

  Direction side = Direction::Up;
  Room* next = WalkThroughFirstDoor(runtime, controller, &side);
  ASSERT_NE(next, nullptr);
  // Follows the same path as the controller: side of the door, connected coordinate, room record.
  const std::optional<Data::Room::Coordinate> coordinate = start.GetConnectedRoomCoordinate(side);
  ASSERT_TRUE(coordinate.has_value());
  Data::Room* record = controller.level()->GetRoomByCoordinate(*coordinate);
  ASSERT_EQ(next->data(), record);
  EXPECT_EQ(runtime.RoomCount(), 1) << "only the current room is alive";
  EXPECT_TRUE(record->visited);
  ASSERT_TRUE(record->cache.has_value());
  EXPECT_EQ(controller.data().dungeon().hero().location.id, record->id);
  // Leaving through one side means entering the neighbour through the opposite one.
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
  // The store lives outside the inner block and is the one thing that survives it, as a disk
  // survives a restart.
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
    // Moved off the door's spawn point, so that a hero merely put back at the door would be
    // noticed.
    standing = controller.hero()->position() + glm::vec3(0.5f, 0.0f, 0.25f);
    controller.hero()->SetPosition(standing);
    runtime.runtime().onApplicationPause.Raise(runtime.runtime(), true);  // the save point
    // Copied out because the floor ends with the runtime at the closing brace.
    before = *controller.level();
    roomId = controller.currentRoom()->data()->id;
  }
  // Another seed: a regenerated floor would differ.
  test::LevelTestRuntime runtime(store, 12345);
  // PrepareGame is not called this time, so the game has to come from the store.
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
    // Evens out that one difference before comparing. The room id serves as list index here, and
    // the current room is left out of the adjustment so its cache must match exactly.
    if (!before.rooms[i].visited && i != static_cast<std::size_t>(roomId)) loaded.cache = before.rooms[i].cache;
    EXPECT_EQ(loaded, before.rooms[i]) << "room " << i;
  }
  ASSERT_NE(controller.currentRoom(), nullptr);
  EXPECT_EQ(controller.currentRoom()->data()->id, roomId);
  ExpectNear(controller.hero()->position(), standing);
  // The Start room and the one behind its door, which shows that the comparison covered visited
  // rooms as well.
  EXPECT_EQ(std::count_if(before.rooms.begin(), before.rooms.end(), [](const Data::Room& r) { return r.visited; }), 2);
}

TEST(LevelController, PortalsLeaveTheFloorButNeverOffTheEndsOfTheDungeon) {
  struct PortalCase {
    const char* name;
    int floor;
    Destination destination;
    const char* message;  // "" when the portal leads somewhere
    const char* scene;
    // The floor the hero's location holds afterwards: unchanged when refused, one up or down for
    // stairs, or TOWN.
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
    // Calls the controller without touching a portal, and no frame runs afterwards, so the checks
    // see the requested scene before any change of scene takes place.
    controller.OnPortal(c.destination);
    const Data::Hero::Location& location = controller.data().dungeon().hero().location;
    EXPECT_EQ(location.level, c.level);
    // Tests the first character: an empty message marks the cases that really leave the floor.
    if (*c.message) {
      EXPECT_TRUE(HasLine(log, c.message));
      EXPECT_EQ(controller.currentRoom(), room) << "the hero keeps its room";
      EXPECT_FALSE(runtime.runtime().pendingScene().has_value());
      EXPECT_FALSE(location.transition.has_value());
    } else {
      EXPECT_EQ(controller.currentRoom(), nullptr);
      EXPECT_EQ(runtime.runtime().pendingScene(), std::optional<std::string>(c.scene));
      ASSERT_TRUE(location.transition.has_value());
      // The floor being left is recorded, from which the next scene works out the arrival room and
      // portal.
      EXPECT_EQ(location.transition->level, c.floor);
    }
  }
}

// Records the rooms it is told about, in order. Rooms left behind are destroyed, so the pointers
// are for comparing and not for following.
class CountingStatistics : public LevelStatistics {
 public:
  void Init(Data::Statistic&) override {}
  void SetRoom(Room& room) override { rooms.push_back(&room); }
  std::vector<Room*> rooms;
};

TEST(LevelController, FindRoomsAndTeleportToRoom) {
  MemoryStore store;
  test::LevelTestRuntime runtime(store);
  CountingStatistics statistics;
  // Registered before the controller is added, so that the first room is reported to it too.
  runtime.runtime().SetService<LevelStatistics>(&statistics);
  Transition transition;
  transition.level = 1;
  PrepareGame(runtime.runtime(), 2, transition);
  LevelController& controller = runtime.AddController();
  runtime.Run(2);
  // Asked for in the reverse of the expected order, so that the result must follow the floor's
  // list and not the request.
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
  // Any of the room's doors will do, since the teleport does not say which one it uses.
  EXPECT_TRUE(std::any_of(doors.begin(), doors.end(), [&](Door* d) {
    return glm::length(d->spawnPoint() - controller.hero()->position()) < 1e-4f;
  }));
  EXPECT_EQ(statistics.rooms.back(), controller.currentRoom()) << "counted like a room entered through a door";
  EXPECT_TRUE(boss->visited);
}

TEST(LevelController, TeleportIntoARoomWithoutDoorsStillBringsTheHeroThere) {
  MemoryStore store;
  test::LevelTestRuntime runtime(store);
  LogCapture log;
  CountingStatistics statistics;
  runtime.runtime().SetService<LevelStatistics>(&statistics);
  Transition transition;
  transition.level = 1;
  PrepareGame(runtime.runtime(), 2, transition);
  LevelController& controller = runtime.AddController();
  runtime.Run(2);
  Data::Room* target = controller.level()->GetRoomByType(Data::Room::Type::Boss);
  ASSERT_NE(target, nullptr);
  // Makes sure that the visited flag checked at the end is set by the teleport.
  ASSERT_FALSE(target->visited);
  // Its template without doors.
  const std::optional<std::string> name =
      controller.levelConfig()->setting.FindRoom(target->mask, target->type, controller.library().DoorMaskLookup());
  ASSERT_TRUE(name.has_value());
  // A copy is changed and added back, as Find gives access to the library's own template.
  RoomTemplate doorless = *controller.library().Find(*name);
  doorless.doors.clear();
  // The door tiles become walls as well, so that the grid agrees with the emptied door list.
  for (std::string& row : doorless.grid) std::replace(row.begin(), row.end(), RoomTile::DOOR, RoomTile::WALL);
  controller.library().Add(doorless);
  target->mask = 0;  // so that the door-less copy is the template found for it

  controller.TeleportToRoom(*target);
  runtime.Run(2);
  Room* room = controller.currentRoom();
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(room->GetDoors().empty());
  // The missing door is logged, yet the rest of the arrival must still be completed: visited flag,
  // scenario, stored location and statistics.
  EXPECT_TRUE(HasLine(log, "Door not found!"));
  EXPECT_EQ(room->data(), target);
  EXPECT_TRUE(target->visited);
  EXPECT_EQ(room->GetHero(), controller.hero());
  EXPECT_NE(room->scenario(), nullptr);
  EXPECT_EQ(controller.data().dungeon().hero().location.id, target->id);
  EXPECT_EQ(statistics.rooms.back(), room);
  // With no door to stand at, the hero is put at the position of the room's own node.
  ExpectNear(controller.hero()->position(), room->node().position());
}

// A store whose writes are never confirmed (a full or read-only disk).
class UnconfirmedStore : public KeyValueStore {
 public:
  // Reading goes straight to the inner store, so texts saved before the failure remain visible.
  bool HasKey(std::string_view key) const override { return inner.HasKey(key); }
  std::optional<int> FindInt(std::string_view key) const override { return inner.FindInt(key); }
  std::optional<std::string> FindString(std::string_view key) const override { return inner.FindString(key); }
  void SetInt(std::string_view key, int value) override { inner.SetInt(key, value); }
  // A failing store drops the text silently; the caller learns of it from Flush. Numbers and
  // deletions still go through.
  void SetString(std::string_view key, std::string_view value) override {
    if (!failWrites) inner.SetString(key, value);
  }
  void DeleteKey(std::string_view key) override { inner.DeleteKey(key); }
  std::vector<std::string> Keys() const override { return inner.Keys(); }
  bool Flush() override { return !failWrites; }

  MemoryStore inner;
  // Left off until a game has been stored, because with it on there would be no text to protect.
  bool failWrites = false;
};

// Plays floor 3 once and saves, leaving that game in the store.
std::string StoreAGameOnFloorIndex3(KeyValueStore& store) {
  test::LevelTestRuntime runtime(store);
  Transition transition;
  transition.level = 2;
  PrepareGame(runtime.runtime(), 3, transition);
  runtime.AddController();
  runtime.Run(2);
  // Pausing the application is a save point, which writes the game before the runtime goes out of
  // scope.
  runtime.runtime().onApplicationPause.Raise(runtime.runtime(), true);
  // The text must be there, so the store has to accept writes when this function is called.
  return *store.FindString(GameResources::DATA_KEY);
}

TEST(LevelController, ANewGameOnAChosenFloorKeepsTheStoredGameFirst) {
  MemoryStore store;
  const std::string stored = StoreAGameOnFloorIndex3(store);
  test::LevelTestRuntime runtime(store);
  runtime.runtime().settings().sceneOptions = {"--level", "6"};
  LevelController& controller = runtime.AddController();
  controller.levelOption = "--level";
  runtime.Run(2);
  ASSERT_TRUE(controller.started());
  // The option counts floors from 1 and the index from 0, so "6" means index 5. The stored game
  // stood on index 3, which shows that a new game was started.
  EXPECT_EQ(controller.floorIndex(), 5);
  // The backup has to be the old text unchanged, not a copy written out again.
  EXPECT_EQ(store.FindString(GameResources::BACKUP_KEY), std::optional<std::string>(stored));
}

TEST(LevelController, WithoutABackupTheStoredGameIsNeverWrittenOver) {
  {
    SCOPED_TRACE("a playable stored game: kept, the floor option ignored");
    UnconfirmedStore store;
    const std::string stored = StoreAGameOnFloorIndex3(store);
    // From here on a backup cannot be confirmed, and starting a new game would cost the stored
    // one.
    store.failWrites = true;
    test::LevelTestRuntime runtime(store);
    LogCapture log;
    runtime.runtime().settings().sceneOptions = {"--level", "6"};
    LevelController& controller = runtime.AddController();
    controller.levelOption = "--level";
    runtime.Run(2);
    ASSERT_TRUE(controller.started());
    // Index 3 is the stored game's floor; following the option would have given 5.
    EXPECT_EQ(controller.floorIndex(), 3);
    // The game being played is the stored one, so saving may go on.
    EXPECT_FALSE(controller.savingBlocked());
    EXPECT_EQ(store.FindString(GameResources::DATA_KEY), std::optional<std::string>(stored));
  }
  {
    SCOPED_TRACE("a save tree in memory without a hero: a fresh game that is not saved");
    UnconfirmedStore store;
    const std::string stored = StoreAGameOnFloorIndex3(store);
    store.failWrites = true;
    test::LevelTestRuntime runtime(store);
    // The tree exists but holds no hero, so the controller has to start a fresh game while the
    // store still keeps a different one.
    GameResources::Instantiate(runtime.runtime());  // an earlier scene's, never loaded
    LevelController& controller = runtime.AddController();
    runtime.Run(2);
    ASSERT_TRUE(controller.started());
    EXPECT_TRUE(controller.savingBlocked());
    store.failWrites = false;  // the disk is back: still nothing is written over the stored text
    controller.Save();
    EXPECT_EQ(store.FindString(GameResources::DATA_KEY), std::optional<std::string>(stored));
  }
}

TEST(LevelController, AFloorOptionIsReadWhole) {
  // Two texts that merely begin with a number, an empty one, and the values just outside the valid
  // floors 1 to 15.
  for (const char* text : {"3abc", "2.9", "", "0", "16"}) {
    SCOPED_TRACE(text);
    MemoryStore store;
    test::LevelTestRuntime runtime(store);
    LogCapture log;
    runtime.runtime().settings().sceneOptions = {"--level", text};
    LevelController& controller = runtime.AddController();
    controller.levelOption = "--level";
    // This start floor is an index, unlike the option. Reading "3abc" as 3 would give index 2
    // instead.
    controller.startLevel = 1;
    runtime.Run(2);
    ASSERT_TRUE(controller.started());
    EXPECT_EQ(controller.floorIndex(), 1) << "the scene's own start floor";
    // A rejected option has to be reported and not just skipped.
    EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(),
                            [](const auto& line) { return line.level == LogLevel::Error; }));
  }
}

}  // namespace
}  // namespace lf
