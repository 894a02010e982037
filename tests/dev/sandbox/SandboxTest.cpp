#include <gtest/gtest.h>

#include <algorithm>

#include "dev/sandbox/SandboxController.h"
#include "platform/log/Log.h"
#include "platform/nav_agents/NavAgent.h"
#include "platform/ui/UiRect.h"
#include "support/GameTestRuntime.h"

namespace lf {
namespace {

// The Sandbox scene from the shipped content on the headless back ends, as `--headless` runs it.
class SandboxTest : public ::testing::Test {
 protected:
  void RunFrames(int count) { game_.Run(count); }
  SandboxController* controller() { return runtime_->FindComponent<SandboxController>(); }

  test::GameTestRuntime game_;
  Runtime* runtime_ = &game_.runtime();
  NullRenderer& renderer_ = game_.renderer();
  InputState& input_ = game_.input();
  AudioService* audio_ = &game_.audio();
  SilentAudio* silent_ = &game_.silentAudio();
};

TEST_F(SandboxTest, TheWalkerReachesItsPointsAndItsBlowsLandOnTime) {
  LogCapture log;
  ASSERT_TRUE(runtime_->LoadSceneNow("Sandbox"));
  RunFrames(600);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  ASSERT_NE(controller(), nullptr);
  EXPECT_GE(controller()->pointsReached(), 2);
  const auto& events = controller()->events();
  EXPECT_NE(std::find(events.begin(), events.end(), "OnAttackApply 0"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "OnStep 0"), events.end());
  // Everything the scene shows reaches the renderer: the room, the walker, lights, the map camera.
  const RenderFrame& frame = renderer_.lastFrame();
  EXPECT_GT(frame.meshes.size(), 20u);
  EXPECT_EQ(frame.cameras.size(), 2u);
  EXPECT_FALSE(frame.texts.empty());
  EXPECT_FALSE(frame.particles.empty());
}

TEST_F(SandboxTest, TheButtonClicksAndFadesTheMusicOverToTheOtherTheme) {
  ASSERT_TRUE(runtime_->LoadSceneNow("Sandbox"));
  RunFrames(2);
  EXPECT_EQ(audio_->mixer().Volume("Track1"), 1.0f);
  EXPECT_EQ(audio_->mixer().Volume("Track2"), 0.0f);
  int started = silent_->startedCount();
  controller()->PressButton();
  EXPECT_EQ(silent_->startedCount(), started + 1);  // the click
  RunFrames(45);  // halfway through the 1.5 s fade
  EXPECT_NEAR(audio_->mixer().Volume("Track2"), 0.5f, 0.05f);
  RunFrames(60);
  EXPECT_EQ(controller()->musicSnapshot(), "Track2");
  EXPECT_EQ(audio_->mixer().Volume("Track1"), 0.0f);
  EXPECT_EQ(audio_->mixer().Volume("Track2"), 1.0f);
}

TEST_F(SandboxTest, TheScreensButtonIsPressedByATouch) {
  ASSERT_TRUE(runtime_->LoadSceneNow("Sandbox"));
  RunFrames(2);
  Node* button = runtime_->scene().FindNode("Screen")->Find("Safe/Panel/MusicButton");
  ASSERT_NE(button, nullptr);
  std::optional<ScreenRect> area = button->GetComponent<UiRect>()->screenRect();
  ASSERT_TRUE(area);
  ScreenRect rect = *area;
  glm::vec2 centre(rect.x + rect.width / 2, rect.y + rect.height / 2);
  input_.PointerDown(1, PointerKind::Touch, centre);
  RunFrames(1);
  input_.PointerUp(1, centre);
  RunFrames(1);
  EXPECT_EQ(controller()->musicSnapshot(), "Track2");
  // The screen is drawn over the room: its quads reach the renderer.
  EXPECT_FALSE(renderer_.lastFrame().screenQuads.empty());
  // A touch on the screen is not a click on the floor: the walker keeps its patrol.
  Node* walker = runtime_->scene().FindNode("Walker");
  EXPECT_LT(glm::length(walker->GetComponent<NavAgent>()->destination() - glm::vec3(6, 0, -6)), 0.5f);
}

TEST_F(SandboxTest, AClickOnTheFloorSendsTheWalkerThere) {
  ASSERT_TRUE(runtime_->LoadSceneNow("Sandbox"));
  RunFrames(2);
  // The middle of the screen looks at the floor ahead of the camera.
  input_.PointerDown(MOUSE_POINTER, PointerKind::Mouse, {640, 500});
  RunFrames(1);
  input_.PointerUp(MOUSE_POINTER, {640, 500});
  RunFrames(1);
  Node* walker = runtime_->scene().FindNode("Walker");
  glm::vec3 destination = walker->GetComponent<NavAgent>()->destination();
  EXPECT_NEAR(destination.x, 0.0f, 1.5f);
  EXPECT_LT(destination.z, -1.0f);  // the lower half of the screen is the near half of the room
}

}  // namespace
}  // namespace lf
