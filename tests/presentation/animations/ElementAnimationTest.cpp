/*
 * Drives animation components on scene nodes by stepping a runtime frame by frame, then checks the
 * node's position, rotation or material colour and how often the completion callback ran. A test
 * adds an animation, sets its fields, plays it and runs a stretch of simulated time, usually a
 * little longer than the animation. Checks in the middle allow a tolerance, while those at the end
 * mostly ask for exact values, because the frame that finishes an animation must set its end
 * values whatever the frame length. The tests also cover playing again, resetting and callbacks
 * that must not come.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/render_nodes/RenderComponents.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Runtime.h"
#include "platform/store/MemoryStore.h"
#include "presentation/animations/ElementAnimation.h"
#include "presentation/animations/MaterialColorAnimation.h"
#include "presentation/animations/MovingAnimation.h"
#include "presentation/animations/TransformAnimation.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

constexpr float DT = 0.05f;  // exact in binary steps of the time below

class ElementAnimationTest : public ::testing::Test {
 protected:
  ElementAnimationTest() : resources_(test::ContentDir()), runtime_(store_, resources_, registry_) {
    element_ = runtime_.scene().CreateNode("Element");
  }

  // The frame of zero length lets the component start without using up any time. What a test sets
  // on the returned animation therefore comes after Start, and Play() begins at time zero.
  template <typename T>
  T* Add() {
    T* animation = element_->AddComponent<T>();
    runtime_.Frame(0.0f);  // Awake and Start
    return animation;
  }
  // Rounds to the nearest whole frame, because a float division such as 1.1 / 0.05 may land just
  // below 22 and truncating would lose a frame. The time really run can differ from the request by
  // up to half a frame: 0.8 s at 24 fps is 19.2 frames, so 19 are run.
  void Run(float seconds, float dt = DT) {
    for (int frames = static_cast<int>(std::lround(seconds / dt)); frames > 0; --frames) runtime_.Frame(dt);
  }

  // The runtime is constructed from the registry, the store and the resources, so they are
  // declared before it and destroyed after it.
  ComponentRegistry registry_;
  MemoryStore store_;
  Resources resources_;
  Runtime runtime_;
  Node* element_ = nullptr;
};

TEST_F(ElementAnimationTest, PlayWithoutCallbackFinishesSilently) {
  auto* animation = Add<MovementAnimation>();
  animation->offset = {1.0f, 0.0f, 0.0f};
  animation->Play();
  EXPECT_TRUE(animation->isPlaying());
  Run(1.2f);
  EXPECT_FALSE(animation->isPlaying());
}

TEST_F(ElementAnimationTest, EachMovementGoesFurtherByTheOffsetAndEndsExactlyThere) {
  auto* animation = Add<MovementAnimation>();
  animation->offset = {0.0f, -2.0f, 1.0f};
  animation->animationCurve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  int calls = 0;
  animation->Play([&] { ++calls; });
  Run(0.5f);
  // The eased curve is not checked for an exact value halfway, only for being clearly between the
  // start and the end.
  EXPECT_GT(element_->position().z, 0.1f);
  EXPECT_LT(element_->position().z, 0.9f);
  Run(0.6f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(element_->position(), glm::vec3(0.0f, -2.0f, 1.0f));
  // The offset counts from where the element stands now, not from its first position, so the
  // second play ends at twice the offset.
  animation->Play([&] { ++calls; });
  Run(1.1f);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(element_->position(), glm::vec3(0.0f, -4.0f, 2.0f));
}

TEST_F(ElementAnimationTest, StagesRiseOneShareEachRunBackOnResetAndPlayAgain) {
  auto* animation = Add<StageMovementAnimation>();
  animation->offset = {0.0f, 3.0f, 0.0f};
  // Each play covers a third of the offset, which is 1 unit of height.
  animation->stagesCount = 3;
  animation->reverseSpeed = 2.0f;
  int calls = 0;
  for (int stage = 1; stage <= 3; ++stage) {
    animation->Play([&] { ++calls; });
    Run(1.1f);
    EXPECT_EQ(calls, stage);
    EXPECT_FLOAT_EQ(element_->position().y, static_cast<float>(stage)) << "stage " << stage;
  }
  animation->Play([&] { ++calls; });  // a fourth stage does nothing and never calls back
  EXPECT_FALSE(animation->isPlaying());
  Run(1.1f);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(element_->position().y, 3.0f);

  const float raised = animation->progress();
  const float top = element_->position().y;
  // Reset() doesn't jump back. It starts a reverse run that needs further frames, and the
  // callbacks aren't called for it.
  animation->Reset();
  EXPECT_TRUE(animation->isReverse());
  Run(0.25f);  // running back at twice the speed over three played stages: 1/6 per 0.25 s
  EXPECT_NEAR(animation->progress(), raised - 0.25f * 2.0f / 3.0f, 1e-4f);
  // The way back over three stages of 1 s at double speed takes 1.5 s. With the 0.25 s above, 1.75
  // s have run by then.
  Run(1.5f);
  EXPECT_FALSE(animation->isReverse());
  EXPECT_EQ(animation->stage(), 0);
  EXPECT_EQ(element_->position().y, 0.0f);
  for (int stage = 1; stage <= 3; ++stage) {
    animation->Play([&] { ++calls; });
    Run(1.1f);
  }
  EXPECT_EQ(calls, 6);
  // The second climb must reach exactly the same height as the first, so nothing is left over from
  // the reverse run.
  EXPECT_EQ(element_->position().y, top);
}

// Three stages of 3 used to end at 2.85 at 20 fps, a rotation to 90 degrees at 87 and a fade short
// of its end colour: the frame that ends an animation now sets its end values at any frame rate.
TEST_F(ElementAnimationTest, StagesRotationsAndFadesEndExactlyAtTheirEndsAtAnyFrameRate) {
  // At 24 fps a stage of 0.7 s is 16.8 frames, so its end falls inside a frame. At 20 fps it is 14
  // frames, where rounding in the summed time decides which frame is the last.
  for (float fps : {20.0f, 24.0f, 30.0f, 60.0f, 144.0f}) {
    const float dt = 1.0f / fps;
    Node* node = runtime_.scene().CreateNode("Gate");
    // A start away from the origin shows that the stages move relative to it and that the way back
    // ends there, not at zero.
    node->SetPosition({1.0f, 0.0f, 0.0f});
    auto* renderer = node->AddComponent<MeshRenderer>();
    auto* stages = node->AddComponent<StageMovementAnimation>();
    auto* rotation = node->AddComponent<RotateAnimation>();
    auto* fade = node->AddComponent<MaterialColorAnimation>();
    // Add() works only on the shared element, so the components of this node get their starting
    // frame here.
    runtime_.Frame(0.0f);
    stages->offset = {0.0f, 3.0f, 0.0f};
    stages->stagesCount = 3;
    stages->time = 0.7f;
    rotation->endRotation = {0.0f, 90.0f, 0.0f};
    rotation->time = 0.45f;
    fade->startColor = {0.0f, 0.0f, 0.0f, 1.0f};
    fade->endColor = {0.3f, 0.6f, 0.9f, 1.0f};
    fade->time = 0.35f;
    for (int stage = 1; stage <= 3; ++stage) {
      stages->Play();
      Run(0.8f, dt);
      EXPECT_FLOAT_EQ(node->position().y, static_cast<float>(stage)) << fps << " fps, stage " << stage;
    }
    EXPECT_EQ(node->position(), glm::vec3(1.0f, 3.0f, 0.0f)) << fps << " fps";
    stages->Reset();
    Run(2.5f, dt);  // 3 stages of 0.7 s back at speed 1: 2.1 s
    EXPECT_EQ(node->position(), glm::vec3(1.0f, 0.0f, 0.0f)) << fps << " fps";

    rotation->Play();
    fade->Play();
    // Long enough for both animations on the node, 0.45 s and 0.35 s, which run side by side on
    // its rotation and its colour.
    Run(0.5f, dt);
    EXPECT_FALSE(rotation->isPlaying());
    EXPECT_FALSE(fade->isPlaying());
    EXPECT_NEAR(glm::degrees(glm::angle(node->localRotation())), 90.0f, 1e-3f) << fps << " fps";
    EXPECT_EQ(renderer->material.color, fade->endColor) << fps << " fps";
    // Each frame rate gets a new node, so no position or stage carries over into the next round.
    node->Destroy();
    runtime_.Frame(0.0f);
  }
}

TEST_F(ElementAnimationTest, RotationStopsWhereTheCurveGotAndResetSnapsToTheStart) {
  auto* animation = Add<RotateAnimation>();
  animation->startRotation = {0.0f, 0.0f, 0.0f};
  animation->endRotation = {0.0f, 90.0f, 0.0f};
  animation->time = 0.5f;
  bool done = false;
  animation->Play([&] { done = true; });
  Run(0.25f);
  // Half the time gives about half of the 90 degrees. The tolerance of 6 is less than the 9
  // degrees that an even turn would make in one of its ten frames.
  EXPECT_NEAR(glm::degrees(glm::angle(element_->localRotation())), 45.0f, 6.0f);
  Run(0.3f);
  EXPECT_TRUE(done);
  EXPECT_NEAR(glm::degrees(glm::angle(element_->localRotation())), 90.0f, 1e-3f);
  // No frame runs before the check: a rotation goes back to its start within the call, unlike the
  // stages, which run back over time.
  animation->Reset();
  EXPECT_NEAR(glm::degrees(glm::angle(element_->localRotation())), 0.0f, 1e-3f);
}

TEST_F(ElementAnimationTest, EmptyAnimationCallsBackAfterItsTime) {
  auto* animation = Add<EmptyAnimation>();
  animation->time = 0.5f;
  bool done = false;
  animation->Play([&] { done = true; });
  // Nine frames of 0.05 s must not be enough, and the tenth, which completes the 0.5 s, must call
  // back.
  Run(0.45f);
  EXPECT_FALSE(done);
  Run(0.05f);
  EXPECT_TRUE(done);
}

TEST_F(ElementAnimationTest, MovingGoesLinearlyBetweenItsPointsAndStandsAtTheEnd) {
  auto* animation = Add<MovingAnimation>();
  animation->startPoint = {0.0f, 0.0f, 0.0f};
  animation->endPoint = {4.0f, 0.0f, 0.0f};
  animation->time = 1.0f;
  animation->Play();
  Run(0.5f);
  // Half the time over a distance of 4 gives 2. The tight tolerance leaves no room for an eased
  // curve.
  EXPECT_NEAR(element_->position().x, 2.0f, 1e-4f);
  Run(0.55f);
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_EQ(element_->position(), glm::vec3(4.0f, 0.0f, 0.0f));
}

TEST_F(ElementAnimationTest, ColourFadesOverTheFullTimeOnEveryPlay) {
  auto* renderer = element_->AddComponent<MeshRenderer>();
  auto* animation = Add<MaterialColorAnimation>();
  animation->startColor = {0.0f, 0.0f, 1.0f, 1.0f};
  animation->endColor = {1.0f, 1.0f, 1.0f, 1.0f};
  // The second round begins with the end colour on the material. Play() must put the start colour
  // back at once and take the full time again.
  for (int play = 0; play < 2; ++play) {
    animation->Play();
    EXPECT_EQ(renderer->material.color, animation->startColor) << "play " << play;
    Run(0.5f);
    // One frame changes the red by 0.05, so the tolerance allows the fade to be one frame off.
    EXPECT_NEAR(renderer->material.color.r, 0.5f, 0.06f) << "play " << play;
    Run(0.55f);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(renderer->material.color, animation->endColor);
  }
  // Sets the material's colour directly, with no frame and no play in between.
  animation->SetColor({0.2f, 0.3f, 0.4f, 1.0f});
  EXPECT_EQ(renderer->material.color, glm::vec4(0.2f, 0.3f, 0.4f, 1.0f));
}

TEST_F(ElementAnimationTest, DoubleDoorIsDoneWithItsLeftHalf) {
  Node* left = runtime_.scene().CreateNode("Left", element_);
  Node* right = runtime_.scene().CreateNode("Right", element_);
  auto* leftPart = left->AddComponent<RotateAnimation>();
  auto* rightPart = right->AddComponent<RotateAnimation>();
  leftPart->endRotation = {0.0f, -90.0f, 0.0f};
  rightPart->endRotation = {0.0f, 90.0f, 0.0f};
  // The right half is made slower than the left, so that the two ends can be told apart.
  rightPart->time = 2.0f;
  auto* door = Add<DoubleDoorAnimation>();
  door->leftPart = leftPart;
  door->rightPart = rightPart;
  int calls = 0;
  door->Play([&] { ++calls; });
  // The door itself never counts as playing here, even right after Play(), because its two parts
  // do the turning. Its callback is what tells that it is done.
  EXPECT_FALSE(door->isPlaying());
  Run(1.1f);
  // The left half has finished after 1.1 s and the callback has come once, while the right half
  // still has most of a second to go.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(rightPart->isPlaying());
}

}  // namespace
}  // namespace lf
