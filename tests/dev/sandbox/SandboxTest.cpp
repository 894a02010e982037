#include <gtest/gtest.h>

#include <algorithm>

#include "app/RegisterComponents.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/SilentAudio.h"
#include "dev/sandbox/SandboxController.h"
#include "platform/colliders/PhysicsScene.h"
#include "platform/input/InputState.h"
#include "platform/log/Log.h"
#include "platform/nav_agents/NavAgent.h"
#include "platform/nav_agents/NavigationScene.h"
#include "platform/render/NullRenderer.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Runtime.h"
#include "platform/store/MemoryStore.h"
#include "platform/text/TextService.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiScreen.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

// The Sandbox scene from the shipped content on the headless back ends, as `--headless` runs it.
class SandboxTest : public ::testing::Test {
 protected:
  SandboxTest() : resources_(test::ContentDir()) {
    RegisterGameComponents(registry_);
    runtime_ = std::make_unique<Runtime>(store_, resources_, registry_, 7);
    physics_ = std::make_unique<PhysicsScene>(*runtime_);
    navigation_ = std::make_unique<NavigationScene>(*runtime_);
    render_ = std::make_unique<RenderScene>(*runtime_, renderer_);
    runtime_->SetService<TextService>(&text_);
    runtime_->SetService<InputState>(&input_);
    auto device = std::make_unique<SilentAudio>();
    silent_ = device.get();
    audio_ = std::make_unique<AudioService>(std::move(device));
    runtime_->SetService<AudioService>(audio_.get());
    runtime_->SetService<UiScreen>(&screen_);
    uiEvents_ = std::make_unique<UiEventSystem>(*runtime_);
    uiRenderer_ = std::make_unique<UiRenderer>(*runtime_, *render_);
  }
  ~SandboxTest() override {
    runtime_->Shutdown();
    uiRenderer_.reset();
    uiEvents_.reset();
    runtime_.reset();
  }

  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
      runtime_->Frame(1.0f / 60.0f);
      audio_->Update(1.0f / 60.0f);
      render_->Render({1280, 720});
      input_.NextFrame();
    }
  }
  SandboxController* controller() { return runtime_->FindComponent<SandboxController>(); }

  ComponentRegistry registry_;
  MemoryStore store_;
  Resources resources_;
  NullRenderer renderer_;
  TextService text_;
  InputState input_;
  SilentAudio* silent_ = nullptr;
  std::unique_ptr<AudioService> audio_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<PhysicsScene> physics_;
  std::unique_ptr<NavigationScene> navigation_;
  std::unique_ptr<RenderScene> render_;
  UiScreen screen_;
  std::unique_ptr<UiEventSystem> uiEvents_;
  std::unique_ptr<UiRenderer> uiRenderer_;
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
