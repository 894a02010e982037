// The safe area controller shifts side panels out of notches, once per change of the safe area;
// the canvas scaler picks its width-or-height match from the screen's physical height.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "platform/log/Log.h"
#include "ui/framework/UICanvasScalerController.h"
#include "ui/framework/UISafeAreaController.h"

namespace lf {
namespace {

using test::Stretch;

// Changes the simulated screen's safe area, size and density and checks the layout values that the
// two helper controllers write. The safe area tests hold one panel anchored to each side of a
// stretched view, and a frame is what lets the controller notice a new area. The scaler is checked
// twice: first its config alone, as a plain function from screen to match, then the controller
// that copies that match into the canvas. Both controllers get their settings after they are added
// but before the first frame, which is when they are first needed.
class SafeAreaTest : public test::ScreenFixture {
 protected:
  void SetUp() override {
    UiCanvas* canvas = AddCanvas("Hud");
    Node* view = AddWidget(canvas->node(), "View", Stretch());
    // The fourth pair is the anchored position. The panels start at x 0 with different y values,
    // 10 and 20, so a change of y or a mix-up of the panels would show.
    left = AddWidget(*view, "LeftPanel", {{0, 0}, {0, 1}, {0, 0.5f}, {0, 10}, {200, 0}})->GetComponent<UiRect>();
    right = AddWidget(*view, "RightPanel", {{1, 0}, {1, 1}, {1, 0.5f}, {0, 20}, {200, 0}})->GetComponent<UiRect>();
    controller = view->AddComponent<UISafeAreaController>();
    controller->view = view->GetComponent<UiRect>();
    controller->elements = {{UISafeAreaController::Element::Side::Left, left},
                            {UISafeAreaController::Element::Side::Right, right}};
  }

  UiRect* left = nullptr;
  UiRect* right = nullptr;
  UISafeAreaController* controller = nullptr;
};

TEST_F(SafeAreaTest, ANotchOnTheLeftMovesOnlyLeftElements) {
  // The area is given as x, y, width and height: 44 + 756 = 800, so nothing is lost on the right
  // and that panel stays at 0.
  screen.safeArea = {44, 0, 756, 600};  // 800 x 600, a 44 px notch on the left
  Frame();
  EXPECT_FLOAT_EQ(left->layout.anchoredPosition.x, 44.0f);
  EXPECT_FLOAT_EQ(right->layout.anchoredPosition.x, 0.0f);
  EXPECT_FLOAT_EQ(left->layout.anchoredPosition.y, 10.0f);
  EXPECT_FLOAT_EQ(right->layout.anchoredPosition.y, 20.0f);
}

TEST_F(SafeAreaTest, TurningTheDeviceReappliesTheOffsetsOnTheNextFrame) {
  screen.safeArea = {44, 0, 756, 600};
  Frame();
  // The free strip is now 800 - 756 = 44 px on the right. The left panel has to return to 0, so
  // offsets are measured from the starting position and do not add up.
  screen.safeArea = {0, 0, 756, 600};  // turned over: the notch is on the right now
  Frame();
  EXPECT_FLOAT_EQ(left->layout.anchoredPosition.x, 0.0f);
  EXPECT_FLOAT_EQ(right->layout.anchoredPosition.x, -44.0f);
}

TEST_F(SafeAreaTest, AnUnchangedSafeAreaIsNotAppliedAgain) {
  screen.safeArea = {44, 0, 756, 600};
  Frame();
  left->layout.anchoredPosition.x = 5.0f;  // someone else moved it: a same safe area leaves it
  Frame();
  EXPECT_FLOAT_EQ(left->layout.anchoredPosition.x, 5.0f);
}

TEST_F(SafeAreaTest, OffsetsAreInTheViewsUnitsWhateverItsPivot) {
  UiCanvas* canvas = AddCanvas("Scaled");
  canvas->scaling.scaleFactor = 2.0f;  // 2 px per unit: the canvas is 400 x 300 units
  Node* view = AddWidget(canvas->node(), "View", {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}});
  // The area spans 40 to 740 across and 10 to 570 down on 800 x 600 px. The margins are 40, 60, 10
  // and 30 px, and at 2 px per unit they become 20, 30, 5 and 15.
  const std::optional<UISafeAreaController::Offset> offset =
      UISafeAreaController::OffsetOf(*view->GetComponent<UiRect>(), {40, 10, 700, 560});
  ASSERT_TRUE(offset.has_value());
  EXPECT_FLOAT_EQ(offset->left, 20.0f);
  EXPECT_FLOAT_EQ(offset->right, 30.0f);
  EXPECT_FLOAT_EQ(offset->top, 5.0f);
  EXPECT_FLOAT_EQ(offset->bottom, 15.0f);
}

TEST_F(SafeAreaTest, WithoutAViewItSaysSoAndSwitchesOff) {
  // The capture has to exist before the frame in which the message is written.
  LogCapture capture;
  Node* node = runtime().scene().CreateNode("NoView");
  auto* lonely = node->AddComponent<UISafeAreaController>();
  Frame();
  EXPECT_TRUE(capture.Contains("View not initiated!"));
  EXPECT_FALSE(lonely->enabled());
}

TEST(CanvasScalerTest, TheMatchFollowsThePhysicalHeight) {
  UICanvasScalerConfig config;
  // Curve keys pair a height in inches with a match: 0 up to 3 inches, 1 from 6 inches on, and a
  // straight line between.
  config.matchCurve.keys = {{3.0f, 0.0f}, {6.0f, 1.0f}};  // phones match the width, big screens the height
  struct Case {
    const char* what;
    glm::vec2 size;
    float dpi;
    float match;
  };
  // The height in inches is pixels over dpi: 1440 / 320 = 4.5, halfway between the keys, so 0.5.
  // For the tablet 1536 / 264 is about 5.82, which gives about 0.94. With a dpi of 0 there is
  // nothing to divide by and the match is the neutral 0.5.
  for (const Case& c : {Case{"phone, 1080 px at 432 dpi (2.5 in)", {2400, 1080}, 432, 0.0f},
                        Case{"phone, 1440 px at 320 dpi (4.5 in)", {3200, 1440}, 320, 0.5f},
                        Case{"tablet 4:3, 1536 px at 264 dpi", {2048, 1536}, 264, 0.0f / 1.0f + (1536.0f / 264.0f - 3.0f) / 3.0f},
                        Case{"720p monitor at 96 dpi (7.5 in)", {1280, 720}, 96, 1.0f},
                        Case{"4K monitor at 163 dpi", {3840, 2160}, 163, 1.0f},
                        Case{"no density reported", {1280, 720}, 0, 0.5f}}) {
    UiScreen screen;
    screen.size = c.size;
    screen.dpi = c.dpi;
    EXPECT_NEAR(config.MatchWidthOrHeight(screen), c.match, 1e-5f) << c.what;
  }
  EXPECT_FLOAT_EQ(UICanvasScalerConfig{}.MatchWidthOrHeight(UiScreen{}), 0.5f);  // no keys
}

class CanvasScalerControllerTest : public test::ScreenFixture {};

TEST_F(CanvasScalerControllerTest, WritesTheMatchWhenItStartsAndWhenTheScreenChanges) {
  UiCanvas* canvas = AddCanvas("Hud");
  canvas->scaling.mode = UiScaleMode::ScaleWithScreenSize;
  auto* scaler = canvas->node().AddComponent<UICanvasScalerController>();
  scaler->config.matchCurve.keys = {{3.0f, 0.0f}, {6.0f, 1.0f}};
  // Set before the first frame, so the first value written is already for 1080 / 432 = 2.5 inches,
  // below the first key.
  screen.size = {2400, 1080};
  screen.dpi = 432;
  Frame();
  EXPECT_FLOAT_EQ(canvas->scaling.matchWidthOrHeight, 0.0f);
  // 720 / 96 = 7.5 inches lies past the last key, so the match goes from 0 to 1 without a restart.
  screen.size = {1280, 720};
  screen.dpi = 96;
  Frame();
  EXPECT_FLOAT_EQ(canvas->scaling.matchWidthOrHeight, 1.0f);
}

}  // namespace
}  // namespace lf
