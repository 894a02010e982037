// Rectangle layout (anchors, pivots, parent resizes), screen conversions, canvas scaling by the
// screen's size and density, and fitting to the safe area.
#include "platform/ui/UiRect.h"

#include <gtest/gtest.h>

#include "UiTestFixture.h"
#include "platform/ui/UiSafeArea.h"

namespace lf {
namespace {

using test::At;
using test::Stretch;

// Compares the corner and the size within a small tolerance, since the areas come from float
// arithmetic. The label tells which row of a table failed.
void ExpectArea(const UiArea& actual, const UiArea& expected, const std::string& label) {
  EXPECT_NEAR(actual.min.x, expected.min.x, 1e-4f) << label;
  EXPECT_NEAR(actual.min.y, expected.min.y, 1e-4f) << label;
  EXPECT_NEAR(actual.size.x, expected.size.x, 1e-4f) << label;
  EXPECT_NEAR(actual.size.y, expected.size.y, 1e-4f) << label;
}

TEST(UiRectLayoutTest, PlacesRectanglesByAnchorsPivotAndOffsets) {
  struct Case {
    const char* label;
    UiArea parent;
    UiRectLayout layout;
    UiArea expected;
  };
  const UiArea screen{{0, 0}, {800, 600}};
  const UiArea panel{{100, 50}, {400, 200}};
  // A layout lists anchor min, anchor max, pivot, position and size offset. The size is the
  // anchors' span of the parent plus the offset, and the pivot point is put at the position
  // measured from the anchors. With margins: 800 - 20 = 780 wide, centred on 400, so the left edge
  // is 400 - 390 = 10. Top-right corner: 800 - 10 - 100 = 690 and 600 - 10 - 50 = 540.
  const Case cases[] = {
      {"stretch fills the parent", screen, Stretch(), {{0, 0}, {800, 600}}},
      {"stretch with margins", screen, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}}, {{10, 20}, {780, 560}}},
      {"stretch keeps following a resized parent", panel, Stretch(), panel},
      {"centred fixed size", screen, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}}, {{350, 275}, {100, 50}}},
      {"bottom-left corner", screen, At(10, 20, 100, 50), {{10, 20}, {100, 50}}},
      {"top-right corner, pivot top-right", screen, {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}}, {{690, 540}, {100, 50}}},
      {"top-right anchor, centred pivot", screen, {{1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {100, 50}}, {{750, 575}, {100, 50}}},
      {"pivot moves the rectangle around its anchored point", screen, {{0, 0}, {0, 0}, {1, 0}, {200, 0}, {100, 50}}, {{100, 0}, {100, 50}}},
      {"bottom bar stretched horizontally", screen, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 80}}, {{20, 10}, {760, 80}}},
      {"corner anchor inside an offset parent", panel, {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {50, 50}}, {{450, 50}, {50, 50}}},
      {"right half of a panel", panel, {{0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}}, {{300, 50}, {200, 200}}},
  };
  for (const Case& c : cases) ExpectArea(c.layout.Place(c.parent), c.expected, c.label);
}

TEST(UiCanvasScalingTest, ScalesByPixelsScreenSizeOrPhysicalSize) {
  struct Case {
    const char* label;
    UiCanvasScaling scaling;
    UiScreen screen;
    float expected;
  };
  UiCanvasScaling constant;
  constant.mode = UiScaleMode::ConstantPixelSize;
  constant.scaleFactor = 1.5f;
  UiCanvasScaling byWidth;
  byWidth.mode = UiScaleMode::ScaleWithScreenSize;
  byWidth.matchWidthOrHeight = 0.0f;
  // Copied from byWidth, so the mode and the reference size are the same and only the match value
  // differs.
  UiCanvasScaling byHeight = byWidth;
  byHeight.matchWidthOrHeight = 1.0f;
  UiCanvasScaling blended = byWidth;
  // The wide screen is 2 times the reference in width and 1 time in height. Halfway in log space
  // gives 2^0.5 × 1^0.5, about 1.41, where a plain average would give 1.5.
  blended.matchWidthOrHeight = 0.5f;
  const UiCanvasScaling physical;  // the default: 160 dpi per unit, at least 640 × 360 units
  const UiScreen wide{{2560, 720}, 96, {}};
  // The physical rows divide the density by 160: 400 / 160 = 2.5 and 96 / 160 = 0.6. For the small
  // dense screen 480 / 160 = 3 would leave only about 427 × 240 units, so the scale is held at
  // 1280 / 640 = 720 / 360 = 2. A density of 0 counts as 96 and so never gives a scale of zero.
  const Case cases[] = {
      {"constant pixel size", constant, wide, 1.5f},
      {"width of the reference", byWidth, wide, 2.0f},
      {"height of the reference", byHeight, wide, 1.0f},
      {"halfway between in log space", blended, wide, std::sqrt(2.0f)},
      {"phone at 400 dpi", physical, {{2340, 1080}, 400, {}}, 2.5f},
      {"desktop at 96 dpi", physical, {{1920, 1080}, 96, {}}, 0.6f},
      {"small dense screen keeps 640 x 360 units", physical, {{1280, 720}, 480, {}}, 2.0f},
      {"no density reported: the desktop's", physical, {{1920, 1080}, 0, {}}, 0.6f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.scaling.ScaleFor(c.screen), c.expected, 1e-4f) << c.label;
}

TEST(UiCanvasScalingTest, PhysicalSizeKeepsAButtonTheSameSizeInInches) {
  const UiCanvasScaling physical;
  const UiScreen phone{{2340, 1080}, 400, {}};
  const UiScreen desktop{{1920, 1080}, 96, {}};
  const float buttonUnits = 80.0f;
  // One unit is 1/160 inch, so 80 units are half an inch: 80 × 2.5 / 400 on the phone and 80 × 0.6
  // / 96 on the desktop. This holds while the minimum of 640 × 360 units doesn't lower the scale,
  // as on both screens here.
  EXPECT_NEAR(buttonUnits * physical.ScaleFor(phone) / phone.dpi, buttonUnits * physical.ScaleFor(desktop) / desktop.dpi, 1e-5f);
  EXPECT_NEAR(buttonUnits * physical.ScaleFor(phone) / phone.dpi, 0.5f, 1e-5f);
}

class UiRectTest : public test::UiFixture {};

TEST_F(UiRectTest, NestedRectanglesMapToScreenPixelsFromTheTopLeft) {
  screen.size = {1600, 1200};
  UiCanvas* canvas = AddCanvas("Screen");
  canvas->scaling.scaleFactor = 2.0f;  // an 800 × 600 unit canvas
  Node* panel = AddWidget(canvas->node(), "Panel", At(100, 50, 400, 200));
  // Anchor and pivot are both the top-right corner. The panel's corner is at (100 + 400, 50 + 200)
  // = (500, 250), so the icon starts at (500 - 50, 250 - 20) = (450, 230).
  Node* icon = AddWidget(*panel, "Icon", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 20}});
  Node* plain = runtime().scene().CreateNode("NoRect", icon);

  const UiRect* rect = icon->GetComponent<UiRect>();
  ExpectArea(*rect->canvasArea(), {{450, 230}, {50, 20}}, "canvas area");
  // Units become pixels by the scale of 2, and y is flipped to count from the top: x is 450 × 2 =
  // 900 and the size is 100 × 40.
  const ScreenRect pixels = *rect->screenRect();
  EXPECT_FLOAT_EQ(pixels.x, 900);
  EXPECT_FLOAT_EQ(pixels.y, 1200 - 250 * 2);  // the top edge at 250 units from the bottom
  EXPECT_FLOAT_EQ(pixels.width, 100);
  EXPECT_FLOAT_EQ(pixels.height, 40);
  ExpectArea(*AreaOf(*plain), *rect->canvasArea(), "a node without a rect takes its parent's");
  // The local rectangle is measured from the pivot. With the pivot in the top-right corner, the
  // rest of the icon lies at negative coordinates.
  ExpectArea(rect->rect(), {{-50, -20}, {50, 20}}, "local rect around the top-right pivot");

  // The bottom-left corner of the icon is (-50, -20) from its pivot; a point above and right of it.
  const glm::vec2 local = *rect->ScreenPointToLocal({pixels.x, pixels.y + pixels.height});
  EXPECT_NEAR(local.x, -50, 1e-4f);
  EXPECT_NEAR(local.y, -20, 1e-4f);
  // 20 pixels to the right are 10 units, so x is -50 + 10 = -40. The top edge is local y 0, and 10
  // pixels above it are 5 units, so a point outside the rectangle still converts.
  const glm::vec2 above = *rect->ScreenPointToLocal({pixels.x + 20, pixels.y - 10});
  EXPECT_NEAR(above.x, -40, 1e-4f);
  EXPECT_NEAR(above.y, 5, 1e-4f);
  // One pixel to either side of the left edge, to show where the hit area begins.
  EXPECT_TRUE(rect->ContainsScreenPoint({pixels.x + 1, pixels.y + 1}));
  EXPECT_FALSE(rect->ContainsScreenPoint({pixels.x - 1, pixels.y + 1}));
}

TEST_F(UiRectTest, StretchedRectanglesFollowAScreenResize) {
  UiCanvas* canvas = AddCanvas("Screen");
  // Anchored along the top edge with its pivot there: 800 - 20 = 780 wide, and its bottom at 600 -
  // 60 = 540.
  Node* bar = AddWidget(canvas->node(), "Bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-20, 60}});
  const UiRect* rect = bar->GetComponent<UiRect>();
  ExpectArea(*rect->canvasArea(), {{10, 540}, {780, 60}}, "800 x 600");
  // No Frame() follows, so the area must be worked out from the screen's current size when it is
  // asked for.
  screen.size = {1024, 768};
  ExpectArea(*rect->canvasArea(), {{10, 708}, {1004, 60}}, "1024 x 768");
  EXPECT_FLOAT_EQ(rect->screenRect()->y, 0.0f);  // still along the top edge
}

TEST_F(UiRectTest, SetSizeKeepsAnchorsAndPivot) {
  UiCanvas* canvas = AddCanvas("Screen");
  auto* rect = AddWidget(canvas->node(), "Panel", Stretch())->GetComponent<UiRect>();
  // The anchors still span the whole 800 × 600 canvas, so the size offset has to become 300 - 800
  // = -500 and 100 - 600 = -500. The pivot stays at the centre, which puts the corner at (400 -
  // 150, 300 - 50).
  rect->SetSize({300, 100});
  ExpectArea(*rect->canvasArea(), {{250, 250}, {300, 100}}, "centred at the pivot");
  EXPECT_EQ(rect->layout.anchorMax, glm::vec2(1, 1));
}

TEST_F(UiRectTest, OffACanvasThereIsNoRectangle) {
  Node* loose = runtime().scene().CreateNode("Loose");
  // The node has a rectangle component but no canvas above it. The queries then answer with an
  // empty result or false, so callers must check before they use the value.
  auto* rect = loose->AddComponent<UiRect>();
  EXPECT_FALSE(rect->canvasArea());
  EXPECT_FALSE(rect->ScreenPointToLocal({10, 10}));
  EXPECT_FALSE(rect->ContainsScreenPoint({10, 10}));
}

TEST_F(UiRectTest, SafeAreaFitsThePanelAndFollowsRotation) {
  screen = {{2340, 1080}, 400, {120, 0, 2100, 1030}};  // a notch on the left, a bar at the bottom
  UiCanvas* canvas = AddCanvas("Hud");
  canvas->scaling.mode = UiScaleMode::ConstantPhysicalSize;  // 2.5 pixels per unit
  Node* safe = AddWidget(canvas->node(), "Safe", Stretch());
  safe->AddComponent<UiSafeArea>();
  Node* leftButton = AddWidget(*safe, "Left", At(0, 0, 40, 40));
  // The panel is fitted during a frame, so its rectangle may be read only after one has run.
  Frame();

  const ScreenRect fitted = *safe->GetComponent<UiRect>()->screenRect();
  EXPECT_NEAR(fitted.x, 120, 1e-3f);
  EXPECT_NEAR(fitted.y, 0, 1e-3f);
  EXPECT_NEAR(fitted.width, 2100, 1e-3f);
  EXPECT_NEAR(fitted.height, 1030, 1e-3f);
  // The button's own layout is at (0, 0) of the panel, so it inherits the inset: 120 pixels from
  // the left, with its lower edge 1080 - 1030 = 50 pixels above the screen's bottom.
  const ScreenRect button = *leftButton->GetComponent<UiRect>()->screenRect();
  EXPECT_NEAR(button.x, 120, 1e-3f);
  EXPECT_NEAR(button.y + button.height, 1030, 1e-3f);

  // The phone turns over: the notch is on the right now.
  screen.safeArea = {0, 0, 2220, 1030};
  Frame();
  // Nothing on the button was changed. It moves from 120 to 0 because its parent was fitted again
  // in that frame.
  EXPECT_NEAR(leftButton->GetComponent<UiRect>()->screenRect()->x, 0, 1e-3f);
  EXPECT_NEAR(safe->GetComponent<UiRect>()->screenRect()->width, 2220, 1e-3f);
}

TEST_F(UiRectTest, NoSafeAreaMeansTheWholeScreen) {
  UiCanvas* canvas = AddCanvas("Hud");
  // The panel starts at 10 × 10, so a full-screen result shows that the fitting replaced this
  // layout. The fixture's screen has an empty safe area.
  Node* safe = AddWidget(canvas->node(), "Safe", At(5, 5, 10, 10));
  safe->AddComponent<UiSafeArea>();
  Frame();
  const ScreenRect fitted = *safe->GetComponent<UiRect>()->screenRect();
  EXPECT_FLOAT_EQ(fitted.width, 800);
  EXPECT_FLOAT_EQ(fitted.height, 600);
}

}  // namespace
}  // namespace lf
