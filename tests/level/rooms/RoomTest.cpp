/*
 * Checks how a Room behaves on a small walkable floor: its door mask, its start-up, its queries
 * for points on the navigation surface, and its removal. The fixture builds the scene and runs one
 * frame before the test body, which may then add doors or change the room record. Init follows
 * those changes, because it works from the record, builds the surface and creates the scenario.
 * Simple doubles take the place of the floor and the scenario, so counters and recorded callbacks
 * show what the room asked for.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "level/elements/Door.h"
#include "level/elements/Portal.h"
#include "level/rooms/DungeonDataProvider.h"
#include "level/rooms/Room.h"
#include "level/rooms/RoomTestRuntime.h"
#include "platform/nav_agents/NavMeshSource.h"
#include "scenarios/base/RoomScenario.h"
#include "scenarios/base/RoomScenarioConfig.h"

namespace lf {
namespace {

// Time stays at 0, searches find no rooms, and teleporting or completing does nothing, so the
// results depend on the room alone.
struct NoFloor : DungeonDataProvider {
  float time() const override { return 0.0f; }
  std::vector<Data::Room*> FindRooms(std::span<const Data::Room::Type>) override { return {}; }
  void TeleportToRoom(Data::Room&) override {}
  void Complete() override {}
};

// A scenario that records what the room asks of it.
class RecordingScenario : public RoomScenario {
 public:
  void Release() override { ++releases; }
  int releases = 0;
};
// Puts the scenario on the room's own node as a component. It answers to the Waves type, which the
// test that selects a configuration by type relies on.
class RecordingConfig : public RoomScenarioConfig {
 public:
  Room::Type type() const override { return Room::Type::Waves; }
  RoomScenario* CreateScenario(Room& room) const override { return room.node().AddComponent<RecordingScenario>(); }
};

// A 12 × 12 m floor at the origin with a room on it, doors added by the tests.
class RoomTest : public ::testing::Test {
 protected:
  RoomTest() {
    Node* node = runtime_.scene().CreateNode("TestRoom");
    room_ = node->AddComponent<Room>();
    Node* floor = runtime_.scene().CreateNode("Floor", node);
    // The slab is 0.2 m thick, so a centre at -0.1 puts its top at y = 0, the height the
    // navigation checks expect.
    floor->SetLocalPosition({0.0f, -0.1f, 0.0f});
    floor->SetLocalScale({12.0f, 0.2f, 12.0f});
    floor->AddComponent<NavMeshSource>();
    data_ = Data::Room(4, {2, 3});
    // The cache must hold a value before a test can write to data_.cache->scenario.
    data_.cache = Data::Room::Cache{};
    scenarios_.Add(std::make_unique<RecordingConfig>());
    runtime_.Run(1);
  }
  Door* AddDoor(float yawDegrees) {
    Node* node = runtime_.scene().CreateNode("Door", &room_->node());
    node->SetLocalRotation(glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
    Door* door = node->AddComponent<Door>();
    // Set up again after each added door, so the mask and the new door's direction are ready when
    // AddDoor returns.
    room_->SetupDoors();
    return door;
  }
  void Init() {
    // The callbacks append to exits_ and portals_, so a test can check both which way the hero
    // left and how often.
    room_->Init(floor_, data_, levelConfig_, scenarios_, [this](Direction d) { exits_.push_back(d); },
                [this](Destination d) { portals_.push_back(d); });
  }

  test::RoomTestRuntime runtime_;
  Room* room_ = nullptr;
  Data::Room data_;
  DungeonLevelConfig levelConfig_;
  RoomScenarioConfigs scenarios_;
  NoFloor floor_;
  std::vector<Direction> exits_;
  std::vector<Destination> portals_;
};

// The sides count 1, 2, 4 and 8 for Up, Right, Down and Left, so Up and Left give 9. A yaw of 100
// degrees is 10 away from Right and 80 from Down, hence Right.
TEST_F(RoomTest, TheMaskSumsTheDoorsSidesAndDoorsFaceTheBestMatchingSide) {
  AddDoor(0.0f);    // forward: Up
  AddDoor(-90.0f);  // left
  EXPECT_EQ(room_->mask(), 1 + 8);
  EXPECT_EQ(AddDoor(45.0f)->direction(), Direction::Up) << "between forward and right the first wins";
  EXPECT_EQ(AddDoor(180.0f)->direction(), Direction::Down);
  EXPECT_EQ(AddDoor(100.0f)->direction(), Direction::Right);
  EXPECT_NE(room_->FindDoor(Direction::Left), nullptr);
  EXPECT_EQ(room_->FindDoor(Direction::Left)->direction(), Direction::Left);
}

TEST_F(RoomTest, InitBuildsTheSurfaceCreatesTheScenarioAndWiresTheDoors) {
  Door* door = AddDoor(90.0f);
  RoomScenario* announced = nullptr;
  // Subscribed before Init, because the scenario is announced during that call.
  Subscription s = room_->onScenarioInitiated.Subscribe([&](RoomScenario& scenario) { announced = &scenario; });
  Init();
  ASSERT_NE(runtime_.navigation().navMesh(), nullptr);
  auto* scenario = dynamic_cast<RecordingScenario*>(room_->scenario());
  ASSERT_NE(scenario, nullptr);
  EXPECT_EQ(announced, scenario);
  EXPECT_EQ(scenario->room(), room_);
  EXPECT_EQ(room_->GetElements().size(), 1u);
  Node* hero = runtime_.scene().CreateNode("Hero");
  door->Interact(*hero);  // no view: the door calls back at once
  EXPECT_EQ(scenario->releases, 1) << "the scenario writes its state before the room is left";
  EXPECT_EQ(exits_, std::vector<Direction>{Direction::Right});
  EXPECT_FALSE(door->interactable());
}

TEST_F(RoomTest, AScenarioIndexOutsideTheListLeavesTheRoomWithoutScenario) {
  data_.cache->scenario = -1;
  Init();
  EXPECT_EQ(room_->scenario(), nullptr);
  // This overload takes a room type, so the index of -1 still in the record no longer matters.
  room_->Init(floor_, data_, levelConfig_, scenarios_, Room::Type::Waves, nullptr, nullptr);
  EXPECT_NE(room_->scenario(), nullptr) << "the preview's path picks the configuration by type";
}

TEST_F(RoomTest, SetHeroMarksTheRecordVisitedBeforeTellingOthers) {
  Init();
  bool visitedWhenTold = false;
  // The flag is copied inside the handler; reading data_.visited after SetHero would not show
  // which came first.
  Subscription s = room_->onHeroSet.Subscribe([&](Location&, Node&) { visitedWhenTold = data_.visited; });
  Node* hero = runtime_.scene().CreateNode("Hero");
  room_->SetHero(*hero);
  EXPECT_TRUE(visitedWhenTold);
  EXPECT_EQ(room_->GetHero(), hero);
  EXPECT_EQ(room_->id(), 4);
}

TEST_F(RoomTest, SpawnGridPointsAreCentredAndSnappedOnce) {
  SpawnGrid grid;
  grid.rows = 2;
  grid.cols = 3;
  grid.size = {6.0f, 4.0f};
  // The spacing is size divided by count: 6 / 3 columns and 4 / 2 rows both give 2. Centred on the
  // origin, the columns lie at x = -2, 0, 2 and the rows at z = -1, 1, listed column by column.
  EXPECT_EQ(grid.offset(), glm::vec2(2.0f, 2.0f));
  const std::vector<glm::vec3> points = grid.Points(glm::vec3(0.0f));
  const std::vector<glm::vec3> expected = {{-2, 0, -1}, {-2, 0, 1}, {0, 0, -1}, {0, 0, 1}, {2, 0, -1}, {2, 0, 1}};
  EXPECT_EQ(points, expected);
  const SpawnGrid noRows{0, 3, {6.0f, 4.0f}};
  EXPECT_TRUE(noRows.Points(glm::vec3(0.0f)).empty());

  room_->spawnGrid = grid;
  Init();
  const std::vector<glm::vec3> spawn = room_->GetSpawnPoints();
  ASSERT_EQ(spawn.size(), 6u);
  for (std::size_t i = 0; i < spawn.size(); ++i) {
    EXPECT_NEAR(spawn[i].x, expected[i].x, 0.05f);
    EXPECT_NEAR(spawn[i].z, expected[i].z, 0.05f);
  }
  // With the surface gone, six points can only come from the first call's stored result.
  runtime_.navigation().SetNavMesh(nullptr);
  EXPECT_EQ(room_->GetSpawnPoints().size(), 6u) << "cached";
  glm::vec3 trap;
  EXPECT_FALSE(room_->GetTrapLocation(trap)) << "trap locations are asked afresh";
}

TEST_F(RoomTest, SpotsAroundWalkTheLatticeWithinTheRadii) {
  Init();
  // Offsets of -1, 0 and 1 on both axes give 3 × 3 spots. The corners lie 1.41 m out and still
  // count, so the outer radius limits the offset on each axis, not the straight distance.
  EXPECT_EQ(room_->GetSpotsAround(glm::vec3(0.0f), 1.0f, 0.0f, 1.0f).size(), 9u);
  EXPECT_EQ(room_->GetSpotsAround(glm::vec3(0.0f), 0.5f, 0.0f, 1.0f).size(), 1u);
  // Outside the floor nothing is walkable; with a minimum radius the centre drops out.
  EXPECT_EQ(room_->GetSpotsAround(glm::vec3(0.0f), 1.0f, 0.5f, 1.0f).size(), 8u);
  EXPECT_TRUE(room_->GetSpotsAround(glm::vec3(30.0f, 0.0f, 0.0f), 1.0f, 0.0f, 1.0f).empty());
  // The point starts 1 m above the floor and is overwritten with the place found on the surface.
  glm::vec3 point(0.0f, 1.0f, 0.0f);
  EXPECT_TRUE(room_->CheckNavPoint(point, 2.0f, Location::NAV_LAYER));
  EXPECT_NEAR(point.y, 0.0f, 0.15f);
  glm::vec3 stopped;
  // The ray aims at x = 20 but the floor ends at x = 6, so it must report a hit before that edge.
  EXPECT_TRUE(room_->RaycastNavPoint(glm::vec3(0.0f), glm::vec3(20.0f, 0.0f, 0.0f), stopped));
  EXPECT_LT(stopped.x, 6.0f);
}

TEST_F(RoomTest, SpawnSpotsAreFoundByTypeAndCreaturesFaceTheCentreLine) {
  Init();
  EXPECT_EQ(room_->GetSpawnSpot(SpawnSpot::Type::Boss, room_->GetSpawnSpots()), nullptr);
  Node* spot = runtime_.scene().CreateNode("Spot", &room_->node());
  spot->AddComponent<SpawnSpot>()->type = SpawnSpot::Type::Chest;
  EXPECT_NE(room_->GetSpawnSpot(SpawnSpot::Type::Chest, room_->GetSpawnSpots()), nullptr);
  // Turns the forward axis +z by the returned rotation. The axis with the larger offset decides:
  // (5, 0, 1) faces -x and (1, 0, 5) faces -z, both back towards the centre.
  const auto facing = [&](glm::vec3 p) { return room_->GetOptimalRotation(p) * glm::vec3(0, 0, 1); };
  EXPECT_NEAR(facing({5.0f, 0.0f, 1.0f}).x, -1.0f, 1e-4f);
  EXPECT_NEAR(facing({-5.0f, 0.0f, 1.0f}).x, 1.0f, 1e-4f);
  EXPECT_NEAR(facing({1.0f, 0.0f, 5.0f}).z, -1.0f, 1e-4f);
  EXPECT_NEAR(facing({0.0f, 0.0f, 0.0f}).z, 1.0f, 1e-4f) << "the sign of 0 counts as +1";
}

TEST_F(RoomTest, RemoveTellsOthersAndDestroysTheRoomAtTheEndOfTheFrame) {
  Init();
  bool told = false;
  Subscription s = room_->onRemove.Subscribe([&](Location&) { told = true; });
  Weak<Room> weak(room_);
  room_->Remove();
  EXPECT_TRUE(told);
  // Remove only marks the room for destruction; the weak handle empties once this frame has ended.
  runtime_.Run(1);
  EXPECT_FALSE(weak);
}

}  // namespace
}  // namespace lf
