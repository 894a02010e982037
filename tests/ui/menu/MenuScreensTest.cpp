// The menu's screens on their own: the final screen's time form, and how their canvas grows on a
// large window.
#include <gtest/gtest.h>

#include "ui/menu/UIFinalScreen.h"
#include "ui/menu/UIWindowFitController.h"

namespace lf {
namespace {

TEST(UIFinalScreen, TimeShowsWholeHoursAndTwoDigitMinutes) {
  struct Case {
    float seconds;
    const char* expected;
  };
  const Case cases[] = {{3725.0f, "1:02"}, {59.0f, "0:00"}, {60.0f, "0:01"}, {36000.0f, "10:00"},
                        {7199.9f, "1:59"}, {-5.0f, "0:00"}, {0.0f, "0:00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(UIFinalScreen::FormatTime(c.seconds), c.expected);
  }
}

// The canvas of a menu screen: its physical size on phones and tablets, scaled up on a large
// window until no more than 1280 x 720 units cover it, never below the layout's 640 x 360.
TEST(UIWindowFitController, ALargeWindowIsCoveredByAtMostTheMaximumUnits) {
  struct Case {
    const char* what;
    glm::vec2 size;
    float dpi;
    glm::vec2 canvas;  // units covering the screen
  };
  const Case cases[] = {
      {"720p window, 96 dpi: the maximum itself", {1280, 720}, 96, {1280, 720}},
      {"1080p window, 96 dpi", {1920, 1080}, 96, {1280, 720}},
      {"1440p monitor, 109 dpi", {2560, 1440}, 109, {1280, 720}},
      {"4K monitor, 163 dpi", {3840, 2160}, 163, {1280, 720}},
      {"21:9 monitor: the height decides", {3440, 1440}, 110, {1720, 720}},
      {"4:3 monitor: the width decides", {1024, 768}, 96, {1280, 960}},
      {"16:9 phone, 320 dpi: physical, the layout's minimum", {1280, 720}, 320, {640, 360}},
      {"21:9 phone, 400 dpi: physical", {2400, 1080}, 400, {960, 432}},
      {"4:3 tablet, 264 dpi: physical", {2048, 1536}, 264, {2048 / 1.65f, 1536 / 1.65f}},
      {"no density known: the default desktop's", {1920, 1080}, 0, {1280, 720}},
      {"a small window: its physical size", {480, 270}, 96, {800, 450}},
  };
  const UiCanvasScaling physical;  // ConstantPhysicalSize, 160 dpi, at least 640 x 360 units
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiScreen screen;
    screen.size = c.size;
    screen.dpi = c.dpi;
    const float scale = UIWindowFitController::FitScale(physical, screen, {1280, 720});
    EXPECT_NEAR(c.size.x / scale, c.canvas.x, 0.5f);
    EXPECT_NEAR(c.size.y / scale, c.canvas.y, 0.5f);
  }
}

TEST(UIWindowFitController, OnlyAPhysicalCanvasWithAMaximumIsChanged) {
  UiScreen screen;
  screen.size = {3840, 2160};
  screen.dpi = 163;
  UiCanvasScaling pixels;
  pixels.mode = UiScaleMode::ConstantPixelSize;
  pixels.scaleFactor = 1.5f;
  EXPECT_FLOAT_EQ(UIWindowFitController::FitScale(pixels, screen, {1280, 720}), 1.5f);
  const UiCanvasScaling physical;
  EXPECT_FLOAT_EQ(UIWindowFitController::FitScale(physical, screen, {0, 0}), physical.ScaleFor(screen));
}

}  // namespace
}  // namespace lf
