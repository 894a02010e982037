// The following camera: the glide after the hero, a temporary focus and the way back, the snap on
// placement, the camera's place in the rig, and the pause.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/resources/Resources.h"
#include "platform/scene/Runtime.h"
#include "platform/store/MemoryStore.h"
#include "presentation/camera/FollowingCamera.h"
#include "presentation/camera/SmoothDamp.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

// Moves a hero node about and steps the runtime in sixtieths of a second, checking where the rig
// that carries the camera ends up. The rig is the pivot that glides; the camera is its child and
// keeps a local offset and pitch. Init names the node to follow, Focus puts another in its place
// until Release or until that node is destroyed, and Reset skips the glide. The last test steps
// the smoothing function on its own, without a scene.
constexpr float DT = 1.0f / 60.0f;

glm::quat Pitch(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f)); }

class FollowingCameraTest : public ::testing::Test {
 protected:
  FollowingCameraTest() : resources_(test::ContentDir()), runtime_(store_, resources_, registry_) {
    Scene& scene = runtime_.scene();
    rig_ = scene.CreateNode("CameraRig");
    camera_ = scene.CreateNode("Camera", rig_);
    camera_->SetLocalPosition({0.0f, 10.0f, -6.0f});
    camera_->SetLocalRotation(Pitch(55.0f));
    hero_ = scene.CreateNode("Hero");
    follow_ = rig_->AddComponent<FollowingCamera>();
    follow_->gameCamera = camera_;
    follow_->smoothing = 0.3f;
    // A frame of no length lets the component start with its fields set, before any time passes.
    runtime_.Frame(0.0f);
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) runtime_.Frame(DT);
  }

  // The runtime is constructed from the store, the resources and the registry, so they are
  // declared before it and outlive it.
  ComponentRegistry registry_;
  MemoryStore store_;
  Resources resources_;
  Runtime runtime_;
  Node* rig_ = nullptr;
  Node* camera_ = nullptr;
  Node* hero_ = nullptr;
  FollowingCamera* follow_ = nullptr;
};

TEST_F(FollowingCameraTest, WithoutASourceThePivotStays) {
  rig_->SetPosition({1.0f, 0.0f, 2.0f});
  Run(10);
  EXPECT_EQ(rig_->position(), glm::vec3(1.0f, 0.0f, 2.0f));
}

TEST_F(FollowingCameraTest, GlidesAfterTheHeroWithoutOvershootAndKeepsItsAngle) {
  follow_->Init(*hero_);
  const glm::quat angle = rig_->rotation();
  hero_->SetPosition({10.0f, 0.0f, 0.0f});
  Run(1);
  const float first = rig_->position().x;
  EXPECT_GT(first, 0.0f);
  EXPECT_LT(first, 2.0f) << "a glide, not a jump";
  float last = first;
  // Checked on every frame, because a swing past the hero and back would not show in the final
  // position.
  for (int i = 0; i < 120; ++i) {
    Run(1);
    const float x = rig_->position().x;
    EXPECT_GE(x, last) << "frame " << i;
    EXPECT_LE(x, 10.0f) << "never past the hero, frame " << i;
    last = x;
  }
  EXPECT_NEAR(last, 10.0f, 1e-2f) << "two seconds are many smoothing times";
  EXPECT_EQ(rig_->rotation(), angle);
  // Half way after about the smoothing time's order: the smoothing time is what it says.
  hero_->SetPosition({20.0f, 0.0f, 0.0f});
  // One smoothing time after a step of 10 units, the rig must have covered between 40 and 90
  // percent of it.
  Run(18);  // 0.3 s
  EXPECT_GT(rig_->position().x, 14.0f);
  EXPECT_LT(rig_->position().x, 19.0f);
}

TEST_F(FollowingCameraTest, FocusGlidesToTheTargetAndReleaseGlidesBack) {
  Node* boss = runtime_.scene().CreateNode("Boss");
  boss->SetPosition({0.0f, 0.0f, 8.0f});
  follow_->Init(*hero_);
  follow_->Focus(*boss);
  Run(120);
  EXPECT_NEAR(glm::length(rig_->position() - boss->position()), 0.0f, 1e-2f);
  // The hero walks away: the camera stays on the target.
  hero_->SetPosition({-5.0f, 0.0f, 0.0f});
  Run(60);
  EXPECT_NEAR(glm::length(rig_->position() - boss->position()), 0.0f, 1e-2f);
  follow_->Release();
  // The target is cleared by the call itself, before another frame runs.
  EXPECT_EQ(follow_->target(), nullptr);
  Run(1);
  // The hero is √(5² + 8²) ≈ 9.4 units from the boss, so a rig still more than 1 away after one
  // frame has not jumped.
  EXPECT_GT(glm::length(rig_->position() - hero_->position()), 1.0f) << "back by a glide";
  Run(120);
  EXPECT_NEAR(glm::length(rig_->position() - hero_->position()), 0.0f, 1e-2f);
}

TEST_F(FollowingCameraTest, ATargetThatGoesAwayCountsAsReleased) {
  Node* npc = runtime_.scene().CreateNode("Npc");
  npc->SetPosition({6.0f, 0.0f, 0.0f});
  follow_->Init(*hero_);
  follow_->Focus(*npc);
  Run(30);
  // Destroyed in mid-focus and without a Release: the camera must notice by itself and turn back
  // to the hero.
  npc->Destroy();
  Run(120);
  EXPECT_EQ(follow_->target(), nullptr);
  EXPECT_NEAR(glm::length(rig_->position() - hero_->position()), 0.0f, 1e-2f);
}

TEST_F(FollowingCameraTest, ResetSnapsOntoTheHeroAtRestInTheSameFrame) {
  follow_->Init(*hero_);
  hero_->SetPosition({3.0f, 0.0f, 3.0f});
  Run(5);  // gliding: some speed is kept
  // Makes sure there is speed to lose; otherwise the check for zero after Reset would prove
  // nothing.
  EXPECT_GT(glm::length(follow_->velocity()), 0.0f);
  hero_->SetPosition({-40.0f, 1.0f, 25.0f});  // a teleport
  follow_->Reset();
  EXPECT_EQ(rig_->position(), hero_->position());
  EXPECT_EQ(follow_->velocity(), glm::vec3(0.0f));
  // Speed left over from the glide would carry the rig off the hero in this frame.
  Run(1);
  EXPECT_EQ(rig_->position(), hero_->position()) << "no glide left over from before";
}

TEST_F(FollowingCameraTest, NothingMovesWhileTheGameIsPaused) {
  follow_->Init(*hero_);
  hero_->SetPosition({5.0f, 0.0f, 0.0f});
  runtime_.SetTimeScale(0.0f);
  // Frames still run with their usual length; only the time scale holds the rig still.
  Run(30);
  EXPECT_EQ(rig_->position(), glm::vec3(0.0f));
  runtime_.SetTimeScale(1.0f);
  Run(1);
  EXPECT_GT(rig_->position().x, 0.0f);
}

TEST_F(FollowingCameraTest, CorrectCameraLocationLooksDownAtThePivot) {
  struct Case {
    float height, pitch, z;
  };
  // The expected z is −height / tan(pitch): 10 / tan 60° ≈ 5.7735, and straight down at 90 degrees
  // it is 0.
  const Case cases[] = {{10.0f, 45.0f, -10.0f}, {10.0f, 60.0f, -5.7735f}, {12.0f, 90.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pitch);
    // Starts at a z that is wrong for each case, so the correction has something to change; x and
    // the height must survive it.
    camera_->SetLocalPosition({0.5f, c.height, 3.0f});
    camera_->SetLocalRotation(Pitch(c.pitch));
    follow_->CorrectCameraLocation();
    EXPECT_FLOAT_EQ(camera_->localPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(camera_->localPosition().y, c.height);
    EXPECT_NEAR(camera_->localPosition().z, c.z, 1e-3f);
    // The camera's forward axis goes through the pivot's origin, below the middle of the view.
    const glm::vec3 toPivot = glm::normalize(rig_->position() + glm::vec3(0.5f, 0.0f, 0.0f) - camera_->position());
    EXPECT_NEAR(glm::dot(toPivot, camera_->forward()), 1.0f, 1e-4f);
  }
}

TEST(SmoothDamp, AStepOfNoTimeChangesNothingAndAHugeStepLandsOnTheGoal) {
  glm::vec3 velocity(1.0f, 0.0f, 0.0f);
  EXPECT_EQ(SmoothDamp(glm::vec3(0.0f), glm::vec3(5.0f), velocity, 0.3f, 0.0f), glm::vec3(0.0f));
  EXPECT_EQ(velocity, glm::vec3(1.0f, 0.0f, 0.0f));
  // Back to rest, so that the speed from the first check does not enter the second.
  velocity = glm::vec3(0.0f);
  const glm::vec3 landed = SmoothDamp(glm::vec3(0.0f), glm::vec3(5.0f, 0.0f, 0.0f), velocity, 0.3f, 100.0f);
  EXPECT_NEAR(landed.x, 5.0f, 1e-3f);
  // Checked apart from the tolerance above: even a step of over 300 smoothing times may not pass
  // the goal.
  EXPECT_LE(landed.x, 5.0f);
}

}  // namespace
}  // namespace lf
