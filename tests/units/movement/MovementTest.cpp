// Steering, walking to points, turning at a bounded speed and decaying pushes.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/nav_agents/NavAgent.h"
#include "platform/nav_agents/NavMeshSource.h"
#include "platform/nav_agents/NavigationScene.h"
#include "platform/scene/RuntimeTestFixture.h"
#include "units/movement/AgentMovement.h"

namespace lf {
namespace {

// Walks, turns and pushes units in a live runtime, then reads back position, heading, impulse and
// steering. A test builds a unit with MakeWalker, gives it orders, and lets time pass with Run in
// steps of 1/60 s. BuildFloor comes first where a path is needed. Tests that loop over onSurface
// share one fixture, so their first pass has no navigation mesh and their second keeps the one
// just built.
constexpr float FRAME = 1.0f / 60.0f;

// Yaw about the vertical axis, ignoring y. With x as the first argument, +Z reads 0 and +X reads
// 90, while -Z reads 180 or -180 depending on the sign of x.
float Heading(const glm::vec3& forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }

class MovementTest : public ::testing::Test, protected test::RuntimeFixture {
 protected:
  MovementTest() : navigation_(runtime()) {}

  // The agent is added before the movement, and Init runs last, once the speeds are set. The
  // reference is good only as long as its node, so a looping test must take a new one in each
  // pass.
  AgentMovement& MakeWalker(float speed = 4.0f, float angularSpeed = 90.0f) {
    Node* node = runtime().scene().CreateNode("Walker");
    node->AddComponent<NavAgent>();
    AgentMovement* movement = node->AddComponent<AgentMovement>();
    movement->SetSpeed(speed);
    movement->angularSpeed = angularSpeed;
    movement->Init();
    return *movement;
  }
  // A 20 × 20 floor, so that agents walk and are pushed on a real surface.
  void BuildFloor() {
    Node* room = runtime().scene().CreateNode("Room");
    Node* floor = runtime().scene().CreateNode("Floor", room);
    floor->SetPosition({0, -0.1f, 0});
    floor->SetLocalScale({20, 0.2f, 20});
    floor->AddComponent<NavMeshSource>();
    auto built = BuildNavMesh(*room, "Test");
    // ASSERT needs a function that returns void, which is why BuildFloor hands nothing back. The
    // build error becomes the failure message.
    ASSERT_TRUE(built.navMesh) << built.error;
    navigation_.SetNavMesh(std::move(built.navMesh));
  }
  void Run(float seconds) {
    // Rounding keeps float error from dropping a frame: 0.45 s must give 27 frames, even if the
    // division comes out just below 27.
    for (int i = static_cast<int>(std::lround(seconds / FRAME)); i > 0; --i) runtime().Frame(FRAME);
  }

  NavigationScene navigation_;
};

// The numbers fit a push that shrinks by speed per second and moves the unit at impulse times
// speed. With L = 2 and speed 4 it lasts 2 / 4 = 0.5 s and covers 4 × 2 × 0.5 / 2 = 2 units, so
// speed changes the duration but not the distance.
TEST_F(MovementTest, APushLastsLengthOverSpeedAndCarriesHalfTheLengthSquared) {
  for (bool onSurface : {false, true}) {
    if (onSurface) BuildFloor();
    AgentMovement& walker = MakeWalker(4.0f);
    const glm::vec3 start = walker.position();
    walker.Push({2, 0, 0});
    // 27 frames end just before the 0.5 s mark, and the 6 that follow end just after it.
    Run(0.45f);
    EXPECT_FALSE(Movement::IsZero(walker.impulse()));
    Run(0.1f);
    EXPECT_TRUE(Movement::IsZero(walker.impulse())) << onSurface;
    EXPECT_NEAR(walker.position().x - start.x, 2.0f, 0.1f) << onSurface;  // L² / 2 for L = 2
    EXPECT_NEAR(walker.position().z - start.z, 0.0f, 1e-3f);
    EXPECT_NEAR(Heading(walker.forward()), 0.0f, 1e-3f);  // no turning while pushed
    // Clears the walker away before the next pass puts another one at the same spot.
    walker.node().Destroy();
    runtime().EndOfFrame();
  }
}

TEST_F(MovementTest, SteeringWalksAndTurnsTowardTheInputAndZeroKeepsTheFacing) {
  AgentMovement& walker = MakeWalker(4.0f, 90.0f);
  // An input of length 3 must count as length 1, or the unit would walk at three times its speed.
  // It moves along the input at once, 4 × 0.5 = 2 units, while its facing is still turning.
  walker.Move({3, 0, 0});
  EXPECT_EQ(walker.steering(), glm::vec3(1, 0, 0));
  EXPECT_EQ(walker.direction(), glm::vec3(1, 0, 0));
  Run(0.5f);
  EXPECT_NEAR(Heading(walker.forward()), 45.0f, 0.5f);  // 90 degrees per second
  EXPECT_NEAR(walker.position().x, 2.0f, 1e-3f);
  Run(0.6f);
  EXPECT_NEAR(Heading(walker.forward()), 90.0f, 1e-3f);  // snapped at the end of the turn
  // Zero input stops the unit dead, with no glide, hence the exact comparison of positions below.
  // It gives no new direction to turn to.
  walker.Move({0, 0, 0});
  const glm::vec3 stopped = walker.position();
  Run(0.2f);
  EXPECT_EQ(walker.position(), stopped);
  EXPECT_NEAR(Heading(walker.forward()), 90.0f, 1e-3f);
}

// A running path outranks steering: the input is dropped, not stored for later. After Stop the
// destination falls back to the unit's own position, which is how an idle unit reads.
TEST_F(MovementTest, SteeringDoesNotInterruptAPath) {
  BuildFloor();
  AgentMovement& walker = MakeWalker();
  walker.MoveTo({5, 0, 5});
  walker.Move({-1, 0, 0});
  EXPECT_EQ(walker.steering(), glm::vec3(0.0f));
  EXPECT_NEAR(walker.destination().x, 5.0f, 0.3f);
  walker.Stop();
  EXPECT_EQ(walker.destination(), walker.position());
}

TEST_F(MovementTest, StopAbandonsATurnAndLookIgnoresPointsStraightAboveOrBelow) {
  AgentMovement& walker = MakeWalker(4.0f, 90.0f);
  // The height difference of 5 is dropped, but unlike Move, Look leaves the length as it is.
  walker.Look({10, 5, 0});
  EXPECT_EQ(walker.direction(), glm::vec3(10, 0, 0));  // as computed, at the unit's own height
  Run(0.25f);
  walker.Stop();
  const float heading = Heading(walker.forward());
  EXPECT_NEAR(heading, 22.5f, 0.5f);
  Run(0.5f);
  EXPECT_NEAR(Heading(walker.forward()), heading, 1e-3f);
  const glm::vec3 direction = walker.direction();
  // Without height these points have no horizontal offset and so no heading; the previous
  // direction has to survive.
  walker.Look(walker.position() + glm::vec3(0, 3, 0));
  walker.Look(walker.position() - glm::vec3(0, 3, 0));
  EXPECT_EQ(walker.direction(), direction);
}

TEST_F(MovementTest, AReleasedMovementIgnoresEverythingButItsSpeed) {
  AgentMovement& walker = MakeWalker(4.0f, 90.0f);
  walker.Release();
  EXPECT_FALSE(walker.agent()->enabled());
  const glm::vec3 direction = walker.direction();
  walker.Move({1, 0, 0});
  walker.MoveTo({3, 0, 3});
  walker.Look({5, 0, 0});
  walker.Push({2, 0, 0});
  walker.Stop();
  Run(0.5f);
  EXPECT_EQ(walker.position(), glm::vec3(0.0f));
  EXPECT_EQ(walker.direction(), direction);
  // Speed is the one setting that still takes effect on a released unit.
  walker.SetSpeed(2.0f);
  EXPECT_EQ(walker.speed(), 2.0f);
  walker.Init();
  EXPECT_TRUE(walker.agent()->enabled());
}

TEST_F(MovementTest, APushOrSteeringGivenWhileReleasedDoesNotResumeAfterInit) {
  for (bool onSurface : {false, true}) {
    if (onSurface) BuildFloor();
    AgentMovement& walker = MakeWalker(4.0f);
    // Given before the release, so the test covers steering that was already active as well as
    // orders that arrive while released.
    walker.Move({0, 0, 1});
    walker.Release();
    walker.Push({3, 0, 0});
    walker.Move({1, 0, 0});
    walker.Init();
    const glm::vec3 start = walker.position();
    Run(1.0f);
    EXPECT_TRUE(Movement::IsZero(walker.impulse())) << onSurface;
    EXPECT_TRUE(Movement::IsZero(walker.steering())) << onSurface;
    EXPECT_NEAR(glm::distance(walker.position(), start), 0.0f, 1e-4f) << onSurface;
    walker.node().Destroy();
    runtime().EndOfFrame();
  }
}

// At speed 0 a push lasting length / speed would never end, and a pushed unit does not turn. The
// push must therefore be dropped, or Look would stay blocked.
TEST_F(MovementTest, AUnitOfSpeedZeroLosesItsPushAndTurnsAgain) {
  AgentMovement& walker = MakeWalker(0.0f, 360.0f);
  walker.Push({2, 0, 0});
  Run(0.1f);
  EXPECT_TRUE(Movement::IsZero(walker.impulse()));
  walker.Look({5, 0, 0});
  Run(0.5f);
  EXPECT_NEAR(Heading(walker.forward()), 90.0f, 1e-3f);
  EXPECT_EQ(walker.position(), glm::vec3(0.0f));
}

TEST_F(MovementTest, AMovementWithoutASpeedOfItsOwnKeepsItsAgentsSpeed) {
  Node* node = runtime().scene().CreateNode("Walker");
  node->AddComponent<NavAgent>()->params.speed = 6.0f;
  AgentMovement* movement = node->AddComponent<AgentMovement>();
  // Neither Init nor SetSpeed has been called; a frame of zero length is enough for the movement
  // to take over the agent's 6. A later SetSpeed writes through to the agent.
  runtime().Frame(0.0f);
  EXPECT_EQ(movement->speed(), 6.0f);
  movement->SetSpeed(2.0f);
  EXPECT_EQ(node->GetComponent<NavAgent>()->params.speed, 2.0f);
}

TEST_F(MovementTest, RelocateMovesNodeAndAgentTogetherAndDropsPushSteeringAndPath) {
  BuildFloor();
  AgentMovement& walker = MakeWalker(4.0f);
  // This push would last 3 / 4 = 0.75 s, so it is still running when Relocate comes after 0.1 s.
  walker.Push({3, 0, 0});
  Run(0.1f);
  walker.Relocate({-5, 0, 4});
  EXPECT_NEAR(glm::distance(walker.position(), glm::vec3(-5, 0, 4)), 0.0f, 0.05f);
  EXPECT_TRUE(Movement::IsZero(walker.impulse()));
  Run(0.5f);
  EXPECT_NEAR(glm::distance(walker.position(), glm::vec3(-5, 0, 4)), 0.0f, 0.05f);

  walker.MoveTo({5, 0, -5});
  Run(0.2f);
  walker.Move({1, 0, 0});  // ignored while the path runs
  walker.Relocate({2, 0, 2}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  EXPECT_EQ(walker.destination(), walker.position());
  EXPECT_NEAR(Heading(walker.forward()), 90.0f, 1e-3f);
  Run(0.5f);
  EXPECT_NEAR(glm::distance(walker.position(), glm::vec3(2, 0, 2)), 0.0f, 0.05f);
  EXPECT_NEAR(Heading(walker.forward()), 90.0f, 1e-3f);  // keeps the facing it was given

  // A released unit is moved too, and placed there afresh when it comes back.
  walker.Release();
  walker.Relocate({0, 0, -3});
  walker.Init();
  Run(0.2f);
  EXPECT_NEAR(glm::distance(walker.position(), glm::vec3(0, 0, -3)), 0.0f, 0.05f);
}

// Turning by 180 degrees at 180 per second takes 1 s, within the 1.1 s run. The absolute value is
// needed because 180 and -180 are the same heading.
TEST_F(MovementTest, AStaticMovementOnlyTurns) {
  Node* node = runtime().scene().CreateNode("Turret");
  StaticMovement* turret = node->AddComponent<StaticMovement>();
  turret->angularSpeed = 180.0f;
  turret->Init();
  turret->Move({1, 0, 0});
  turret->Push({3, 0, 0});
  turret->MoveTo({4, 0, 4});
  turret->Look({0, 0, -5});
  Run(1.1f);
  EXPECT_EQ(node->position(), glm::vec3(0.0f));
  EXPECT_NEAR(std::fabs(Heading(turret->forward())), 180.0f, 1e-3f);
  EXPECT_EQ(turret->velocity(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace lf
