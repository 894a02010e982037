// The view adapted to the screen: the field of view by aspect ratio and the interface match by
// physical height.
#include <gtest/gtest.h>

#include "platform/render_nodes/RenderComponents.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Runtime.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiScreen.h"
#include "presentation/camera/CameraFovAspect.h"
#include "presentation/camera/CanvasScalerAspect.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

class CameraAspectTest : public ::testing::Test {
 protected:
  CameraAspectTest() : resources_(test::ContentDir()), runtime_(store_, resources_, registry_) {
    runtime_.SetService<UiScreen>(&screen_);
  }
  ~CameraAspectTest() override { runtime_.SetService<UiScreen>(nullptr); }

  ComponentRegistry registry_;
  MemoryStore store_;
  Resources resources_;
  Runtime runtime_;
  UiScreen screen_;
};

TEST_F(CameraAspectTest, FieldOfViewFollowsTheAspectRatioByTheCurve) {
  struct Case {
    const char* name;
    glm::vec2 size;
    float fieldOfView;
  };
  // Narrow screens widen the view to keep the room's width; from 16:9 on it stays.
  const AnimationCurve curve({{4.0f / 3.0f, 62.0f, 0.0f, 0.0f}, {16.0f / 9.0f, 50.0f, 0.0f, 0.0f}});
  const Case cases[] = {
      {"16:9", {1920.0f, 1080.0f}, 50.0f},
      {"4:3", {1024.0f, 768.0f}, 62.0f},
      {"21:9", {2520.0f, 1080.0f}, 50.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen_.size = c.size;
    Node* node = runtime_.scene().CreateNode(c.name);
    auto* camera = node->AddComponent<CameraComponent>();
    camera->camera.fieldOfView = 30.0f;
    auto* aspect = node->AddComponent<CameraFovAspect>();
    aspect->curve = curve;
    runtime_.Frame(0.0f);  // Start
    EXPECT_NEAR(camera->camera.fieldOfView, c.fieldOfView, 1e-3f);
  }
  // Between the keys the curve decides: a 3:2 screen lies between the two views.
  screen_.size = {1500.0f, 1000.0f};
  Node* node = runtime_.scene().CreateNode("3:2");
  auto* camera = node->AddComponent<CameraComponent>();
  node->AddComponent<CameraFovAspect>()->curve = curve;
  runtime_.Frame(0.0f);
  EXPECT_GT(camera->camera.fieldOfView, 50.0f);
  EXPECT_LT(camera->camera.fieldOfView, 62.0f);
}

TEST_F(CameraAspectTest, AResizedWindowGetsItsViewAgainAndNothingWithoutACurveOrScreen) {
  Node* node = runtime_.scene().CreateNode("Camera");
  auto* camera = node->AddComponent<CameraComponent>();
  auto* aspect = node->AddComponent<CameraFovAspect>();
  aspect->curve = AnimationCurve::Linear(1.0f, 70.0f, 2.0f, 50.0f);
  screen_.size = {1600.0f, 800.0f};
  runtime_.Frame(0.0f);
  EXPECT_NEAR(camera->camera.fieldOfView, 50.0f, 1e-3f);
  screen_.size = {1000.0f, 1000.0f};
  runtime_.Frame(1.0f / 60.0f);
  EXPECT_NEAR(camera->camera.fieldOfView, 70.0f, 1e-3f);

  // No curve, or a screen of no size: the configured view stays.
  Node* other = runtime_.scene().CreateNode("Other");
  auto* plain = other->AddComponent<CameraComponent>();
  plain->camera.fieldOfView = 45.0f;
  other->AddComponent<CameraFovAspect>();
  screen_.size = {0.0f, 0.0f};
  aspect->curve = AnimationCurve::Constant(10.0f);
  runtime_.Frame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(plain->camera.fieldOfView, 45.0f);
  EXPECT_NEAR(camera->camera.fieldOfView, 70.0f, 1e-3f);
}

TEST_F(CameraAspectTest, TheInterfaceMatchFollowsThePhysicalHeight) {
  struct Case {
    const char* name;
    float heightPixels, dpi, match;
  };
  // A small phone (2.5 in tall held sideways) matches the width; a tablet (6 in) the height.
  const AnimationCurve curve = AnimationCurve::Linear(2.5f, 0.0f, 6.0f, 1.0f);
  const Case cases[] = {{"phone", 1080.0f, 432.0f, 0.0f}, {"tablet", 1536.0f, 256.0f, 1.0f}, {"beyond", 4000.0f, 100.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen_.size = {c.heightPixels * 1.6f, c.heightPixels};
    screen_.dpi = c.dpi;
    Node* node = runtime_.scene().CreateNode(c.name);
    auto* canvas = node->AddComponent<UiCanvas>();
    node->AddComponent<CanvasScalerAspect>()->curve = curve;
    runtime_.Frame(0.0f);
    EXPECT_NEAR(canvas->scaling.matchWidthOrHeight, c.match, 1e-4f);
  }
}

}  // namespace
}  // namespace lf
