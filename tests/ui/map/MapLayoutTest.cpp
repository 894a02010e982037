// The corner map keeps its place on the display on every display the game meets: inside the safe
// area, clear of every control and panel of the display (the attack and skill buttons below it
// included, down to the smallest canvas of 640 × 360 units, a 16:9 phone at 320 dpi), and big
// enough to tap. Drawn here with the town's plan, as in the "Town" scene.
#include <gtest/gtest.h>

#include <string>

#include "core/localization/Localizator.h"
#include "level/minimap/TownMap.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiScreen.h"
#include "support/GameTestRuntime.h"
#include "ui/framework/UINavigationController.h"
#include "ui/hud/UIHudScreen.h"
#include "ui/map/UIMiniMap.h"

namespace lf {
namespace {

// Instantiates the display and the corner map once for each language, then moves that same pair
// through the table of displays by changing the fake screen's fields. After each change the frames
// run first and the rectangles are read afterwards, so RectOf returns what the new layout gave.
// Inside and Overlap then judge those rectangles in screen pixels, while the tap size is judged in
// millimetres. The last test needs no runtime, as it asks the map for its frame size directly.
struct Display {
  const char* what;
  glm::vec2 size;
  float dpi;
  ScreenRect safeArea;  // of no size: the whole screen
};

// The display's own layout test's displays.
const Display DISPLAYS[] = {
    {"720p window, 96 dpi", {1280, 720}, 96, {}},
    {"1080p monitor, 92 dpi", {1920, 1080}, 92, {}},
    {"4K monitor, 96 dpi", {3840, 2160}, 96, {}},
    {"4K monitor, 163 dpi", {3840, 2160}, 163, {}},
    {"4:3 monitor, 96 dpi", {1024, 768}, 96, {}},
    {"21:9 monitor, 110 dpi", {3440, 1440}, 110, {}},
    {"phone 2400x1080, 400 dpi", {2400, 1080}, 400, {}},
    {"21:9 phone with a notch, 400 dpi", {2400, 1080}, 400, {100, 0, 2200, 1040}},
    {"16:9 phone, 320 dpi", {1280, 720}, 320, {}},
    {"4:3 tablet, 264 dpi", {2048, 1536}, 264, {}},
};

// Paths from the root of the UIHud template. RectOf fails the test on a path that no longer
// resolves, so a renamed control is reported rather than dropped from the comparison.
const char* const HUD_PARTS[] = {"Safe/Joystick", "Safe/Attack", "Safe/Skill",  "Safe/Use",
                                 "Safe/Inventory", "Safe/Stats", "Safe/Pause",  "Safe/QuickSlots/Slot0",
                                 "Safe/QuickSlots/Slot1", "Safe/Info", "Safe/Coins", "Safe/Floor"};

bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
  // Half a pixel of slack on each side absorbs rounding in the layout: with outer.x at 100, an
  // inner.x of 99.6 passes and 99.4 fails.
  const float e = 0.5f;
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
         inner.y + inner.height <= outer.y + outer.height + e;
}

// The comparisons are strict, so rectangles that merely touch do not overlap: one from 0 to 10
// beside one starting at 10 gives 10 < 10, which is false.
bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Uses EXPECT and not ASSERT because a fatal assertion cannot return a value. A missing node or
// rectangle is recorded as a failure and an empty rectangle comes back, so the loop over the other
// parts goes on. A node that is found must carry a UiRect.
ScreenRect RectOf(Node& root, const std::string& path) {
  Node* node = root.Find(path);
  EXPECT_NE(node, nullptr) << path;
  const std::optional<ScreenRect> rect = node ? node->GetComponent<UiRect>()->screenRect() : std::nullopt;
  EXPECT_TRUE(rect.has_value()) << path;
  return rect.value_or(ScreenRect{});
}

class MapLayoutTest : public ::testing::TestWithParam<int> {};

TEST_P(MapLayoutTest, TheCornerMapStaysClearOfTheDisplaysControls) {
  test::GameTestRuntime game;
  game.store().SetInt(Localizator::LANGUAGE_KEY, GetParam());
  Runtime& r = game.runtime();
  Scene& scene = r.scene();
  scene.BeginBuild();
  scene.CreateNode("Navigation")->AddComponent<UINavigationController>();
  scene.EndBuild();
  Node* hudNode = r.Instantiate("UIHud");
  Node* miniNode = r.Instantiate("UIMiniMap");
  ASSERT_NE(hudNode, nullptr);
  ASSERT_NE(miniNode, nullptr);
  auto* hud = hudNode->GetComponent<UIHudScreen>();
  auto* mini = miniNode->GetComponent<UIMiniMap>();
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(mini, nullptr);
  TownMap plan;
  plan.Add(TownMap::Kind::Ground, {-18, -34}, {18, 16});
  plan.hero = {0, -5};
  plan.hasHero = true;
  r.SetService<TownMap>(&plan);
  hud->Show();
  hud->UpdateFloor(Localizator::GetTextByTag(r, "town.area.square"), -1);
  hud->SetScenarioPanel(false, 0.0f);
  // Forty frames of 1/60 s, about 0.67 s, pass before the map has to be shown; without that the
  // measurements below would be of a hidden map.
  for (int frame = 0; frame < 40; ++frame) game.Run(1, 1.0f / 60.0f);
  ASSERT_TRUE(mini->shown());

  for (const Display& display : DISPLAYS) {
    SCOPED_TRACE(display.what);
    // All three fields are written for every display, the empty safe area too, or the notch of one
    // phone would carry over to the display after it.
    game.screen().size = display.size;
    game.screen().dpi = display.dpi;
    game.screen().safeArea = display.safeArea;
    game.Run(2, 1.0f / 60.0f);
    const ScreenRect safe = game.screen().SafeAreaOrScreen();
    const ScreenRect map = RectOf(*miniNode, "Safe/Frame");
    EXPECT_TRUE(Inside(map, safe)) << "the map leaves the safe area";
    for (const char* part : HUD_PARTS) {
      const ScreenRect other = RectOf(*hudNode, part);
      EXPECT_FALSE(Overlap(map, other)) << "the map covers " << part << ": map " << map.x << "," << map.y << " "
                                        << map.width << "x" << map.height << ", " << other.x << "," << other.y << " "
                                        << other.width << "x" << other.height << " in " << safe.width << "x" << safe.height;
    }
    // Pixels over dots per inch give inches, and 25.4 turns them into millimetres. At 320 dpi the
    // limit of 9 mm is about 113.4 pixels.
    EXPECT_GE(map.height / display.dpi * 25.4f, 9.0f) << "too small to tap";
    EXPECT_FLOAT_EQ(map.width, map.height) << "square";
  }
  // The service is a bare pointer to a local that was declared after the game and so is destroyed
  // before it; the runtime must let go of it first.
  r.SetService<TownMap>(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Languages, MapLayoutTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param == 0 ? "English" : "Russian"; });

TEST(MiniMapFrame, ShrinksOnShortCanvasesWithinItsBounds) {
  UIMiniMap map;
  struct Case {
    float height;
    float size;
  };
  // Top edge 144 below the top, 140 kept above the bottom, 72..116.
  const Case cases[] = {{720, 116}, {432, 116}, {400, 116}, {360, 76}, {300, 72}};
  // The size is the height less 144 and 140, held within the bounds: 360 leaves 76, 432 leaves 148
  // and is cut to 116, and 300 leaves 16 and is raised to 72. A height of 400 leaves exactly 116.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(map.FrameSize(c.height, 144), c.size) << c.height;
}

}  // namespace
}  // namespace lf
