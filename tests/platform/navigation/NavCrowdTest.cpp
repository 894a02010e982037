// Agents on the test room: walking to a destination around and through an obstacle, stopping,
// moving by an offset, warping, disabling; everything in fixed steps of 0.02 s.
#include "platform/navigation/NavCrowd.h"

#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "NavTestRoom.h"

namespace lf {
namespace {

using test::BuildTestRoom;
using test::WALL_INNER;

// Step counts turn into time by this: 50 steps are one second, and the 1000 step limit most walks
// get is 20 s.
constexpr float DT = 0.02f;

// One recorded walk. positions holds one entry per step, taken after the step, so the starting
// point itself is not in it.
struct Walk {
  std::vector<glm::vec3> positions;
  // Stays -1 when the step limit runs out first, so callers test for a value above 0 before they
  // trust the rest of the walk.
  int stepsToArrive = -1;
};

// Steps until the agent reports it arrived (or maxSteps), recording every position.
Walk WalkUntilArrived(NavMesh& nav, NavAgentId id, int maxSteps) {
  Walk walk;
  for (int i = 0; i < maxSteps; ++i) {
    nav.crowd().Step(DT);
    walk.positions.push_back(nav.crowd().Position(id));
    if (nav.crowd().HasReached(id)) {
      // The step just made counts, so arriving on the first one gives 1 and not 0.
      walk.stepsToArrive = i + 1;
      break;
    }
  }
  return walk;
}

// Largest sideways distance from the line of constant z; x and height play no part. An empty walk
// gives 0, which would pass an upper bound, so callers check stepsToArrive first.
float MaxOffsetFromLineZ(const Walk& walk, float z) {
  float offset = 0.0f;
  for (const glm::vec3& p : walk.positions) offset = std::max(offset, std::abs(p.z - z));
  return offset;
}

TEST(NavCrowdTest, AgentWalksAroundAClosedObstacleAndStraightThroughOnceItOpens) {
  auto nav = BuildTestRoom();
  ASSERT_TRUE(nav);
  NavCrowd& crowd = nav->crowd();
  // A gate across the lane z = -3 between the pillar and the south wall.
  const NavObstacleId gate = nav->AddObstacle({{0, 1, -3.5f}, {0.2f, 1.0f, 1.5f}, 0.0f});
  // Start and goal share z = -3, so the straight route runs right through the gate. North of the
  // gate, 1.5 m remain to the pillar's face at z = -0.5; less a radius of 0.4 on both sides, that
  // leaves about 0.7 m to pass through.
  const glm::vec3 start{-3, 0, -3};
  const glm::vec3 goal{3, 0, -3};
  const NavAgentId agent = crowd.AddAgent(start, {});
  ASSERT_TRUE(agent);
  ASSERT_TRUE(crowd.SetDestination(agent, goal));
  EXPECT_TRUE(crowd.HasPath(agent));
  EXPECT_LT(glm::distance(crowd.Destination(agent), goal), 0.01f);

  const Walk around = WalkUntilArrived(*nav, agent, 1000);
  ASSERT_GT(around.stepsToArrive, 0) << "ended at x " << crowd.Position(agent).x << " z " << crowd.Position(agent).z;
  EXPECT_LT(glm::distance(crowd.Position(agent), goal), 0.1f);
  // Arriving drops the path and zeroes distance and velocity exactly, hence the comparisons
  // without a tolerance.
  EXPECT_FALSE(crowd.HasPath(agent));
  EXPECT_EQ(crowd.RemainingDistance(agent), 0.0f);
  EXPECT_EQ(glm::length(crowd.Velocity(agent)), 0.0f);
  // The gate spans z in [-5, -2]; going round means passing north of it, by the pillar.
  EXPECT_GT(MaxOffsetFromLineZ(around, -3.0f), 1.0f);
  // Only positions within the gate's half thickness of 0.2 in x matter here. The limit is the
  // gate's north end at -2 plus 0.3, a little less than the 0.4 radius, to leave room for rounding
  // to cells and for steering.
  for (const glm::vec3& p : around.positions)
    if (std::abs(p.x) < 0.2f) {
      EXPECT_GT(p.z, -2.0f + 0.3f) << "walked through the closed gate";
    }

  nav->SetObstacleClosed(gate, false);
  // Going back to the same start with the same agent makes the two step counts comparable. A warp
  // leaves the agent without a path, so the destination has to be given again.
  ASSERT_TRUE(crowd.Warp(agent, start));
  ASSERT_TRUE(crowd.SetDestination(agent, goal));
  const Walk through = WalkUntilArrived(*nav, agent, 1000);
  ASSERT_GT(through.stepsToArrive, 0);
  EXPECT_LT(MaxOffsetFromLineZ(through, -3.0f), 0.05f);
  EXPECT_LT(through.stepsToArrive, around.stepsToArrive);
}

TEST(NavCrowdTest, ClosingAnObstacleReroutesAnAgentAlreadyWalking) {
  auto nav = BuildTestRoom();
  ASSERT_TRUE(nav);
  NavCrowd& crowd = nav->crowd();
  const NavAgentId agent = crowd.AddAgent({-3, 0, -3}, {});
  ASSERT_TRUE(crowd.SetDestination(agent, {3, 0, -3}));
  // Half a second of walking. The check that follows makes sure the agent is still west of x = -1;
  // had it already passed the gate's place, closing it would prove nothing.
  for (int i = 0; i < 25; ++i) crowd.Step(DT);
  ASSERT_LT(crowd.Position(agent).x, -1.0f);
  nav->AddObstacle({{0, 1, -3.5f}, {0.2f, 1.0f, 1.5f}, 0.0f});
  // No new destination is given: the order from before the gate appeared must still bring the
  // agent to its goal. Recording begins only now, so every position checked below was taken with
  // the gate closed.
  const Walk walk = WalkUntilArrived(*nav, agent, 1000);
  ASSERT_GT(walk.stepsToArrive, 0);
  for (const glm::vec3& p : walk.positions)
    if (std::abs(p.x) < 0.2f) {
      EXPECT_GT(p.z, -2.0f + 0.3f) << "walked through the closed gate";
    }
}

TEST(NavCrowdTest, VelocityFollowsTheWalkWithinTheSpeed) {
  auto nav = BuildTestRoom();
  ASSERT_TRUE(nav);
  NavCrowd& crowd = nav->crowd();
  NavAgentParams params;
  params.speed = 2.0f;
  const NavAgentId agent = crowd.AddAgent({-3, 0, -3}, params);
  crowd.SetDestination(agent, {3, 0, -3});
  // In one second at no more than 2 m/s the agent gets at most to about x = -1, so it is still in
  // full walk when its velocity is read.
  for (int i = 0; i < 50; ++i) crowd.Step(DT);
  const glm::vec3 velocity = crowd.Velocity(agent);
  EXPECT_GT(velocity.x, 1.5f);
  EXPECT_LE(glm::length(velocity), params.speed + 1e-3f);
  // The way is a straight line along z = -3, so the path length left is simply the difference in x
  // to the goal.
  EXPECT_NEAR(crowd.RemainingDistance(agent), 3.0f - crowd.Position(agent).x, 0.05f);

  // The new speed is set in mid-walk without repeating the destination. The 2.5 expected below
  // lies above the old limit of 2, so only the new limit can explain it. The second loop adds at
  // most 4 m to the first 2 m, which does not go beyond the 6 m path.
  crowd.SetSpeed(agent, 4.0f);
  for (int i = 0; i < 50; ++i) crowd.Step(DT);
  EXPECT_GT(glm::length(crowd.Velocity(agent)), 2.5f);
}

TEST(NavCrowdTest, StoppingDistanceEndsThePathShortOfTheDestination) {
  auto nav = BuildTestRoom();
  ASSERT_TRUE(nav);
  NavAgentParams params;
  params.stoppingDistance = 1.5f;
  const NavAgentId agent = nav->crowd().AddAgent({-3, 0, -3}, params);
  nav->crowd().SetDestination(agent, {3, 0, -3});
  const Walk walk = WalkUntilArrived(*nav, agent, 1000);
  ASSERT_GT(walk.stepsToArrive, 0);
  // The agent halts at the first step that finds it within 1.5 m, so it may end slightly nearer
  // than that. The lower bound of 1.3 allows 0.2 m for this.
  const float left = glm::distance(nav->crowd().Position(agent), glm::vec3(3, 0, -3));
  EXPECT_LE(left, 1.5f);
  EXPECT_GT(left, 1.3f);
}

TEST(NavCrowdTest, StopHaltsAtOnceAndResumeWalksOn) {
  auto nav = BuildTestRoom();
  ASSERT_TRUE(nav);
  NavCrowd& crowd = nav->crowd();
  const NavAgentId agent = crowd.AddAgent({-3, 0, -3}, {});
  crowd.SetDestination(agent, {3, 0, -3});
  for (int i = 0; i < 30; ++i) crowd.Step(DT);
  // The checks right after this run without a Step in between: stopping takes hold in the call
  // itself, not by slowing down over later steps.
  crowd.SetStopped(agent, true);
  EXPECT_TRUE(crowd.IsStopped(agent));
  EXPECT_FALSE(crowd.HasPath(agent));
  EXPECT_EQ(glm::length(crowd.Velocity(agent)), 0.0f);
  const glm::vec3 stoppedAt = crowd.Position(agent);
  for (int i = 0; i < 50; ++i) crowd.Step(DT);
  // Exact equality: not even a tiny drift is accepted over a full second of stepping.
  EXPECT_EQ(crowd.Position(agent), stoppedAt);
  // HasPath is false while stopped, yet the destination is kept. That is what lets the agent walk
  // on below without a new order.
  EXPECT_LT(glm::distance(crowd.Destination(agent), glm::vec3(3, 0, -3)), 0.01f);

  crowd.SetStopped(agent, false);
  EXPECT_TRUE(crowd.HasPath(agent));
  const Walk walk = WalkUntilArrived(*nav, agent, 1000);
  EXPECT_GT(walk.stepsToArrive, 0);
}

TEST(NavCrowdTest, MoveSlidesAlongTheSurfaceAndStopsAtWalls) {
  auto nav = BuildTestRoom();
  ASSERT_TRUE(nav);
  NavCrowd& crowd = nav->crowd();
  const NavAgentId agent = crowd.AddAgent({3, 0, -3}, {});
  // Move acts within the call; this test never calls Step.
  crowd.Move(agent, {1, 0, 0});
  EXPECT_NEAR(crowd.Position(agent).x, 4.0f, 1e-3f);
  EXPECT_NEAR(crowd.Position(agent).z, -3.0f, 1e-3f);

  // Straight into the east wall: held at the surface's edge.
  crowd.Move(agent, {5, 0, 0});
  const float edge = crowd.Position(agent).x;
  // The wall face at 5.6 less the radius of 0.4 gives 5.2 as the furthest edge. The lower limit of
  // 4.85 leaves room for the radius being rounded up to whole cells.
  EXPECT_LE(edge, WALL_INNER - 0.4f + 0.01f);
  EXPECT_GE(edge, WALL_INNER - 0.75f);
  EXPECT_NEAR(crowd.Position(agent).z, -3.0f, 1e-3f);

  // Slantwise into it: slides along the wall by the offset's other part.
  crowd.Move(agent, {2, 0, 2});
  // Starting at z = -3 against the wall, the offset's x part is lost while its z part of 2 is kept
  // in full, giving z = -1.
  EXPECT_NEAR(crowd.Position(agent).x, edge, 0.01f);
  EXPECT_NEAR(crowd.Position(agent).z, -1.0f, 0.01f);
  EXPECT_TRUE(nav->IsOnSurface(crowd.Position(agent)));
}

TEST(NavCrowdTest, WarpPlacesOnTheSurfaceOrRefuses) {
  auto nav = BuildTestRoom();
  ASSERT_TRUE(nav);
  NavCrowd& crowd = nav->crowd();
  const NavAgentId agent = crowd.AddAgent({-3, 0, -3}, {});
  crowd.SetDestination(agent, {3, 0, 3});
  for (int i = 0; i < 20; ++i) crowd.Step(DT);

  // The target lies 0.3 m above the floor, and the agent is put on the surface beneath it.
  ASSERT_TRUE(crowd.Warp(agent, {2, 0.3f, 2}));
  EXPECT_LT(glm::distance(crowd.Position(agent), glm::vec3(2, 0, 2)), 0.05f);
  EXPECT_EQ(glm::length(crowd.Velocity(agent)), 0.0f);
  EXPECT_FALSE(crowd.HasPath(agent));
  // Stepping on shows that the earlier destination at (3, 0, 3) is forgotten; if it were kept, the
  // agent would leave the spot during these 20 steps.
  for (int i = 0; i < 20; ++i) crowd.Step(DT);
  EXPECT_LT(glm::distance(crowd.Position(agent), glm::vec3(2, 0, 2)), 0.05f);

  const glm::vec3 before = crowd.Position(agent);
  // The point is far outside the room, with no surface near it. A refused warp returns false and
  // leaves the agent exactly where it was.
  EXPECT_FALSE(crowd.Warp(agent, {40, 0, 40}));
  EXPECT_EQ(crowd.Position(agent), before);
}

TEST(NavCrowdTest, DisabledAgentIgnoresOrdersAndKeepsItsPlace) {
  auto nav = BuildTestRoom();
  ASSERT_TRUE(nav);
  NavCrowd& crowd = nav->crowd();
  const NavAgentId agent = crowd.AddAgent({-3, 0, -3}, {});
  crowd.Move(agent, {0.5f, 0, 0});
  crowd.SetEnabled(agent, false);
  EXPECT_FALSE(crowd.IsEnabled(agent));
  EXPECT_FALSE(crowd.SetDestination(agent, {3, 0, -3}));
  // Ignored while disabled: the earlier move brought x from -3 to -2.5, and this one would have
  // made it -1.5.
  crowd.Move(agent, {1, 0, 0});
  for (int i = 0; i < 20; ++i) crowd.Step(DT);
  EXPECT_NEAR(crowd.Position(agent).x, -2.5f, 1e-3f);

  // Enabling puts the agent back at the place it held when disabled, and orders are accepted again
  // at once.
  crowd.SetEnabled(agent, true);
  EXPECT_NEAR(crowd.Position(agent).x, -2.5f, 1e-3f);
  EXPECT_TRUE(crowd.SetDestination(agent, {3, 0, -3}));
  EXPECT_GT(WalkUntilArrived(*nav, agent, 1000).stepsToArrive, 0);
}

TEST(NavCrowdTest, RemovedAgentsIdNamesNothing) {
  auto nav = BuildTestRoom();
  ASSERT_TRUE(nav);
  NavCrowd& crowd = nav->crowd();
  const NavAgentId first = crowd.AddAgent({-3, 0, -3}, {});
  const NavAgentId second = crowd.AddAgent({3, 0, -3}, {});
  crowd.RemoveAgent(first);
  EXPECT_FALSE(crowd.Contains(first));
  EXPECT_EQ(crowd.agentCount(), 1);
  // Calls with a removed id are harmless: orders return false or do nothing, and the position
  // reads as zero. Callers may therefore hold on to an id after its agent is gone.
  EXPECT_FALSE(crowd.SetDestination(first, {0, 0, 3}));
  crowd.Move(first, {1, 0, 0});
  EXPECT_EQ(crowd.Position(first), glm::vec3(0.0f));
  // A later agent gets a new id; the old one still names nothing.
  const NavAgentId third = crowd.AddAgent({-3, 0, 3}, {});
  EXPECT_NE(third, first);
  EXPECT_FALSE(crowd.Contains(first));
  EXPECT_LT(glm::distance(crowd.Position(second), glm::vec3(3, 0, -3)), 0.01f);
}

TEST(NavCrowdTest, AgentsCrossingEachOtherMoveTheSameWayEveryRun) {
  // Each run builds its own room and crowd, so nothing carries over from the first to the second.
  const auto run = [] {
    auto nav = BuildTestRoom();
    NavCrowd& crowd = nav->crowd();
    std::vector<NavAgentId> agents;
    for (int i = 0; i < 4; ++i) {
      // The agents start at z = -4, -3.1, -2.2 and -1.3 and head for the mirrored z on the other
      // side. Their ways all cross near the pillar, where avoidance has the most to decide.
      const float z = -4.0f + static_cast<float>(i) * 0.9f;
      agents.push_back(crowd.AddAgent({-4, 0, z}, {}));
      crowd.SetDestination(agents.back(), {4, 0, -z});
    }
    for (int i = 0; i < 300; ++i) crowd.Step(DT);
    std::vector<glm::vec3> positions;
    for (NavAgentId id : agents) positions.push_back(crowd.Position(id));
    return positions;
  };
  const std::vector<glm::vec3> first = run();
  // Compares the floats exactly. A result that depended on addresses, timing or unordered
  // iteration would show up here as a difference.
  EXPECT_EQ(first, run());
  for (const glm::vec3& p : first) EXPECT_GT(p.x, 2.0f) << "an agent got stuck";
}

// Agents meeting head-on, one lane each or three lanes side by side, step aside for each other:
// every agent arrives and no two come much closer than their radii allow.
TEST(NavCrowdTest, AgentsMeetingHeadOnPassWithoutWalkingThroughEachOther) {
  // With lanes 1.2 m apart and agents 0.8 m wide, only 0.4 m is free between neighbours, so
  // stepping aside in one lane affects the next.
  struct Case {
    const char* name;
    std::vector<float> lanes;  // z of each lane; one agent walks each way along it
  };
  const Case cases[] = {{"one lane", {-3.0f}}, {"three lanes", {-4.2f, -3.0f, -1.8f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto nav = BuildTestRoom();
    NavCrowd& crowd = nav->crowd();
    std::vector<NavAgentId> agents;
    for (float z : c.lanes) {
      agents.push_back(crowd.AddAgent({-4, 0, z}, {}));
      crowd.SetDestination(agents.back(), {4, 0, z});
      agents.push_back(crowd.AddAgent({4, 0, z}, {}));
      crowd.SetDestination(agents.back(), {-4, 0, z});
    }
    float closest = 1e9f;
    // Declared outside the loop so that its value tells how the loop ended: an early break leaves
    // it below 600, running out of time leaves it at 600.
    int steps = 0;
    for (; steps < 600; ++steps) {
      crowd.Step(DT);
      // Looks at each pair once after every step, across lanes too, so a brief overlap in mid-walk
      // is caught and not just the final state.
      for (std::size_t i = 0; i < agents.size(); ++i) {
        for (std::size_t j = i + 1; j < agents.size(); ++j)
          closest = std::min(closest, glm::distance(crowd.Position(agents[i]), crowd.Position(agents[j])));
      }
      bool all = true;
      for (NavAgentId id : agents) all = all && crowd.HasReached(id);
      if (all) break;
    }
    EXPECT_LT(steps, 600) << "an agent never arrived";
    // Two default radii are 0.8 m; the crowd resolves what overlap is left within a step or two.
    EXPECT_GT(closest, 0.6f);
  }
}

// A room where units keep dying and spawning: agents removed in any order leave the others walking,
// and the count and ids stay right.
TEST(NavCrowdTest, AgentsComingAndGoingLeaveTheOthersWalking) {
  auto nav = BuildTestRoom();
  NavCrowd& crowd = nav->crowd();
  const NavAgentId walker = crowd.AddAgent({-4, 0, -3}, {});
  crowd.SetDestination(walker, {4, 0, -3});
  std::vector<NavAgentId> others;
  NavAgentId last = walker;
  for (int round = 0; round < 200; ++round) {
    // The spots run from x = -4 to 4 at z = 3. Those at -4 and -3 fall inside the room's
    // NotWalkable square, and an agent is expected to be added there as well.
    const NavAgentId added = crowd.AddAgent({-4.0f + static_cast<float>(round % 9), 0, 3}, {});
    ASSERT_TRUE(added);
    EXPECT_GT(added.value, last.value);  // never an id given before
    last = added;
    others.push_back(added);
    // From round 5 on, one agent goes for each that comes, so five others remain after every
    // round. Round 5 removes the middle one at index 3, round 6 the oldest, round 7 the one just
    // added.
    if (others.size() > 5) {
      // Oldest, newest and middle ones go in turn.
      const std::size_t at = round % 3 == 0 ? 0 : round % 3 == 1 ? others.size() - 1 : others.size() / 2;
      crowd.RemoveAgent(others[at]);
      EXPECT_FALSE(crowd.Contains(others[at]));
      others.erase(others.begin() + static_cast<std::ptrdiff_t>(at));
    }
    crowd.Step(DT);
    ASSERT_EQ(crowd.agentCount(), static_cast<int>(others.size()) + 1);
  }
  // The walker had 200 steps during the coming and going; this gives it up to 12 s more to finish.
  for (int i = 0; i < 600 && !crowd.HasReached(walker); ++i) crowd.Step(DT);
  EXPECT_TRUE(crowd.HasReached(walker));
  for (NavAgentId id : others) EXPECT_TRUE(crowd.IsOnSurface(id));
}

// An agent told to stop stands its ground: one walking straight at it goes around it.
TEST(NavCrowdTest, AStoppedAgentStaysWhileAnotherWalksAroundIt) {
  auto nav = BuildTestRoom();
  NavCrowd& crowd = nav->crowd();
  const NavAgentId guard = crowd.AddAgent({0, 0, -3}, {});
  // The guard has somewhere to go before it is stopped, so it stands still because of the stop and
  // not for want of an order.
  crowd.SetDestination(guard, {0, 0, 3});
  crowd.SetStopped(guard, true);
  const glm::vec3 stood = crowd.Position(guard);
  const NavAgentId walker = crowd.AddAgent({-4, 0, -3}, {});
  crowd.SetDestination(walker, {4, 0, -3});
  float closest = 1e9f;
  for (int i = 0; i < 600 && !crowd.HasReached(walker); ++i) {
    crowd.Step(DT);
    closest = std::min(closest, glm::distance(crowd.Position(walker), crowd.Position(guard)));
  }
  EXPECT_TRUE(crowd.HasReached(walker));
  // The two radii add up to 0.8 m; a slight overlap is tolerated, walking through the guard is
  // not. The guard itself may be nudged by less than 0.1 m.
  EXPECT_GT(closest, 0.7f);
  EXPECT_LT(glm::distance(crowd.Position(guard), stood), 0.1f);
}

}  // namespace
}  // namespace lf
