/*
 * Walks agents over small surfaces made in code and checks where their nodes end up. The agent and
 * obstacle tests hand a NavMesh to the NavigationScene, put a NavAgent on a node, set a
 * destination and step frames until it arrives or a frame limit runs out. The source tests instead
 * build a surface from a node tree and probe it with point queries. The nav components are
 * registered before a scene or template makes use of them.
 */
#include <gtest/gtest.h>

#include "platform/nav_agents/NavAgent.h"
#include "platform/nav_agents/NavMeshSource.h"
#include "platform/nav_agents/NavObstacle.h"
#include "platform/nav_agents/NavigationScene.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/scene/RuntimeTestFixture.h"

namespace lf {
namespace {

// A 10 x 10 m floor with a pillar in the middle.
std::unique_ptr<NavMesh> Room() {
  NavMeshBuilder builder{NavBuildSettings{}};
  // The box is given by its centre and half its size: 5 means x from -5 to 5, and a centre at -0.1
  // with half height 0.1 puts the walkable top at y = 0.
  builder.AddMesh(NavBoxMesh({0, -0.1f, 0}, {5, 0.1f, 5}, 0.0f, NavMeshKind::WalkableSurface));
  builder.AddMesh(NavBoxMesh({0, 1, 0}, {1, 1, 1}, 0.0f, NavMeshKind::Obstacle));
  NavMeshBuildResult built = builder.Build("Test room");
  // An ASSERT can't be used in a function that returns a value, so a failed build is recorded here
  // and the caller gets a null surface.
  EXPECT_TRUE(built.navMesh) << built.error;
  return std::move(built.navMesh);
}

class NavAgentTest : public ::testing::Test, public test::RuntimeFixture {
 protected:
  NavAgentTest() {
    RegisterNavComponents(registry_);
    // The scene is built on the fixture's runtime. As a member of the derived class it is
    // destroyed before the RuntimeFixture base that owns the runtime.
    navigation_ = std::make_unique<NavigationScene>(runtime());
  }
  std::unique_ptr<NavigationScene> navigation_;
};

TEST_F(NavAgentTest, AnAgentWalksItsNodeAroundThePillar) {
  navigation_->SetNavMesh(Room());
  Node* walker = runtime().scene().CreateNode("walker");
  walker->SetPosition({-4, 0, 0});
  NavAgent* agent = walker->AddComponent<NavAgent>();
  ASSERT_TRUE(agent->placed());
  ASSERT_TRUE(agent->SetDestination({4, 0, 0}));
  float closest = 100.0f;
  // 600 frames of 1/60 s give the walk 10 seconds, so an agent that gets stuck fails the test
  // instead of hanging it.
  for (int frame = 0; frame < 600 && !agent->reached(); ++frame) {
    runtime().Frame(1.0f / 60.0f);
    // Height is left out: this is the smallest distance over the whole walk from the pillar's
    // axis. The straight line from x = -4 to 4 would bring it to about 0, while the pillar's faces
    // stand 1 m out.
    closest = std::min(closest, glm::length(glm::vec2(walker->position().x, walker->position().z)));
  }
  EXPECT_TRUE(agent->reached());
  EXPECT_NEAR(walker->position().x, 4.0f, 0.2f);
  EXPECT_GT(closest, 1.0f);  // it went round the pillar, not through it
}

TEST_F(NavAgentTest, AStandingAgentLeavesItsNodeUntouchedButStillHoldsIt) {
  navigation_->SetNavMesh(Room());
  Node* guard = runtime().scene().CreateNode("guard");
  guard->SetPosition({-4, 0, -4});
  guard->AddComponent<NavAgent>();
  // One frame lets the agent settle its node before the position and version are noted.
  runtime().Frame(1.0f / 60.0f);
  const glm::vec3 stands = guard->position();
  const std::uint64_t version = guard->worldVersion();
  for (int i = 0; i < 10; ++i) runtime().Frame(1.0f / 60.0f);
  EXPECT_EQ(guard->worldVersion(), version);  // nothing for the colliders to re-sync
  // Moved by other code, the node goes back to where its agent stands.
  guard->SetPosition({2, 0, 3});
  runtime().Frame(1.0f / 60.0f);
  // The agent decides the position while it stands: the jump to (2, 0, 3) lasts only until the
  // next frame, and the node returns to exactly where it was.
  EXPECT_EQ(guard->position(), stands);
}

TEST_F(NavAgentTest, PauseStopsAgentsAndStopKeepsTheDestination) {
  navigation_->SetNavMesh(Room());
  Node* walker = runtime().scene().CreateNode("walker");
  walker->SetPosition({-4, 0, -4});
  NavAgent* agent = walker->AddComponent<NavAgent>();
  agent->SetDestination({-4, 0, 4});
  // At time scale 0 the frames still run, 30 of them, but no time passes for the agent, so z stays
  // at -4 although a destination is set.
  runtime().SetTimeScale(0.0f);
  for (int i = 0; i < 30; ++i) runtime().Frame(1.0f / 60.0f);
  EXPECT_NEAR(walker->position().z, -4.0f, 1e-3f);
  runtime().SetTimeScale(1.0f);
  agent->SetStopped(true);
  for (int i = 0; i < 30; ++i) runtime().Frame(1.0f / 60.0f);
  EXPECT_NEAR(walker->position().z, -4.0f, 1e-3f);
  // No new destination is given: the one set before the pause has to survive the stop. The way
  // runs along x = -4, clear of the pillar, for 8 m in at most 5 seconds.
  agent->SetStopped(false);
  for (int i = 0; i < 300 && !agent->reached(); ++i) runtime().Frame(1.0f / 60.0f);
  EXPECT_NEAR(walker->position().z, 4.0f, 0.2f);
}

TEST_F(NavAgentTest, MoveIsClampedByTheEdgeAndAgentsFollowANewSurface) {
  Node* walker = runtime().scene().CreateNode("walker");
  walker->SetPosition({4, 0, 0});
  NavAgent* agent = walker->AddComponent<NavAgent>();
  EXPECT_FALSE(agent->placed());  // no surface yet
  // An agent with nowhere to go counts as arrived, so a loop that waits for reached() ends at
  // once.
  EXPECT_TRUE(agent->reached());
  // An agent added before there was a surface is placed as soon as one is set, without being added
  // again.
  navigation_->SetNavMesh(Room());
  ASSERT_TRUE(agent->placed());
  // Asks for x = 7 from x = 4, but the floor ends at 5. The node must move some way, beyond 4.2,
  // and stop short of the edge, and it does so within the call, with no frame in between.
  agent->Move({3, 0, 0});
  EXPECT_LT(walker->position().x, 5.0f);
  EXPECT_GT(walker->position().x, 4.2f);
  walker->Destroy();
  // The removal is completed at the end of the frame, and only then is the crowd counted. An agent
  // left behind would go on taking up room on the surface.
  runtime().EndOfFrame();
  EXPECT_EQ(navigation_->navMesh()->crowd().agentCount(), 0);
}

}  // namespace
}  // namespace lf

namespace lf {
namespace {

class NavMeshSourceTest : public ::testing::Test, public test::RuntimeFixture {
 protected:
  NavMeshSourceTest() { RegisterNavComponents(registry_); }
};

TEST_F(NavMeshSourceTest, ARoomTemplateBuildsItsSurfaceWithAreas) {
  // Sizes here are full sizes, not halves as for NavBoxMesh: the floor, 0.2 high and centred at y
  // = -0.1, has its top at y = 0. The door is only an area laid over the floor, and the pillar is
  // turned by 45 degrees.
  WriteContent("templates/Room.json", R"({"children": [
      {"name": "Floor", "position": {"x": 0, "y": -0.1, "z": 0},
       "components": [{"type": "NavMeshSource", "size": {"x": 12, "y": 0.2, "z": 12}}]},
      {"name": "Pillar", "position": {"x": 3, "y": 1, "z": 0}, "euler": {"x": 0, "y": 45, "z": 0},
       "components": [{"type": "NavMeshSource", "kind": "obstacle", "size": {"x": 1.5, "y": 2, "z": 1.5}}]},
      {"name": "Door", "position": {"x": -5, "y": 0, "z": 0},
       "components": [{"type": "NavAreaSource", "area": "noTraps", "size": {"x": 2, "y": 2, "z": 2}}]}]})");
  // Placed away from the origin to show that the surface is built in world space: the pillar's
  // local x of 3 becomes 23, the door's -5 becomes 15 and the floor spans 14 to 26.
  Node* room = runtime().Instantiate("Room", {20, 0, 0});
  ASSERT_NE(room, nullptr);
  NavMeshBuildResult built = BuildNavMesh(*room, "Room 3");
  ASSERT_TRUE(built.navMesh) << built.error;
  NavMesh& nav = *built.navMesh;
  EXPECT_TRUE(nav.SamplePosition({20, 0, -4}, 0.2f, NAV_MASK_PLACEMENT));
  EXPECT_FALSE(nav.SamplePosition({23, 0, 0}, 0.2f, NAV_MASK_PLACEMENT));  // inside the pillar
  // The same point is asked for twice with different masks: the doorway is walkable floor, and
  // only the trap query is turned down by its area.
  EXPECT_TRUE(nav.SamplePosition({15, 0, 0}, 0.2f, NAV_MASK_PLACEMENT));
  EXPECT_FALSE(nav.SamplePosition({15, 0, 0}, 0.2f, NAV_MASK_TRAPS));  // the doorway takes no traps
}

TEST_F(NavMeshSourceTest, ARoomWithoutFloorIsReportedByName) {
  Node* room = runtime().scene().CreateNode("empty");
  NavMeshBuildResult built = BuildNavMesh(*room, "Room 9");
  EXPECT_FALSE(built.navMesh);
  // The name passed to the build must appear in its error, so that a log tells which room has no
  // floor.
  EXPECT_NE(built.error.find("Room 9"), std::string::npos) << built.error;
}

}  // namespace
}  // namespace lf

namespace lf {
namespace {

// Takes over the agent fixture, with its components and NavigationScene, under a suite name of its
// own.
class NavObstacleTest : public NavAgentTest {};

TEST_F(NavObstacleTest, AClosedGateTurnsTheWalkerAsideAndAnOpenOneLetsItThrough) {
  // A wall across the room with a gate: closed, the only way is round the wall's east end (x 5..8).
  NavMeshBuilder builder{NavBuildSettings{}};
  // The floor reaches from x -8 to 8 and z -6 to 6. The two wall pieces leave a gap at x 1 to 4
  // for the gate and an open end beyond x = 5.
  builder.AddMesh(NavBoxMesh({0, -0.1f, 0}, {8, 0.1f, 6}, 0.0f, NavMeshKind::WalkableSurface));
  builder.AddMesh(NavBoxMesh({-3.5f, 1, 0}, {4.5f, 1, 0.2f}, 0.0f, NavMeshKind::Obstacle));  // x -8..1
  builder.AddMesh(NavBoxMesh({4.5f, 1, 0}, {0.5f, 1, 0.2f}, 0.0f, NavMeshKind::Obstacle));   // x 4..5
  auto built = builder.Build("Gate room");
  ASSERT_TRUE(built.navMesh) << built.error;
  navigation_->SetNavMesh(std::move(built.navMesh));
  Node* gateNode = runtime().scene().CreateNode("gate");
  gateNode->SetPosition({2.5f, 1, 0});
  gateNode->SetActive(false);  // the box is taken when the gate joins the surface
  NavObstacle* gate = gateNode->AddComponent<NavObstacle>();
  // A full size again: 3 wide around x = 2.5 is x 1 to 4, which fills the gap exactly. It is set
  // before the node becomes active, or the gate would join with another box.
  gate->size = {3, 2, 0.4f};
  gateNode->SetActive(true);
  EXPECT_FALSE(navigation_->navMesh()->SamplePosition({2.5f, 0, 0}, 0.1f, NAV_AREA_ALL));

  // Sends a fresh walker from one point to the other and returns whether it arrived and the
  // largest x at which it crossed the wall's line.
  auto walk = [&](glm::vec3 from, glm::vec3 to) {
    Node* walker = runtime().scene().CreateNode("walker");
    walker->SetPosition(from);
    NavAgent* agent = walker->AddComponent<NavAgent>();
    agent->SetDestination(to);
    float widest = 0.0f;
    for (int i = 0; i < 900 && !agent->reached(); ++i) {
      runtime().Frame(1.0f / 60.0f);
      // Only positions within 0.3 m of z = 0 count, where the wall stands. Elsewhere the path may
      // swing wide without saying which opening was used.
      if (std::fabs(walker->position().z) < 0.3f) widest = std::max(widest, walker->position().x);
    }
    // Read before the node is destroyed, since the agent goes with it. Removing the walker keeps
    // it from standing in the way of the second walk.
    bool reached = agent->reached();
    walker->Destroy();
    runtime().EndOfFrame();
    return std::make_pair(reached, widest);
  };
  auto [closedReached, closedCrossing] = walk({2.5f, 0, -4}, {2.5f, 0, 4});
  EXPECT_TRUE(closedReached);
  EXPECT_GT(closedCrossing, 5.0f);  // round the east end of the wall
  // The gate opens on the surface already in use, with no rebuild. The same walk must now cross
  // below x = 4, the gap's east edge, rather than beyond 5.
  gate->SetClosed(false);
  auto [openReached, openCrossing] = walk({2.5f, 0, -4}, {2.5f, 0, 4});
  EXPECT_TRUE(openReached);
  EXPECT_LT(openCrossing, 4.0f);  // straight through the gate
}

}  // namespace
}  // namespace lf
