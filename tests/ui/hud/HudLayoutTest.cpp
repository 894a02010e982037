// The display's layout holds on every display the game meets, in both languages: every control and
// panel inside the safe area, no two of them overlapping, the controls big enough to hit (the
// attack button the biggest, the joystick's area 25-30 mm), no text cut and none too small to read.
#include <gtest/gtest.h>

#include <map>

#include "HudFixture.h"
#include "ui/hud/UIKeyHints.h"

namespace lf {
namespace {

struct Display {
  const char* what;
  glm::vec2 size;
  float dpi;
  ScreenRect safeArea;  // of no size: the whole screen
};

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

// Tappable controls, and the panels that show things.
const char* const CONTROLS[] = {"Safe/Joystick",  "Safe/Attack", "Safe/Skill", "Safe/Use",
                                "Safe/Inventory", "Safe/Stats",  "Safe/Pause", "Safe/QuickSlots/Slot0",
                                "Safe/QuickSlots/Slot1"};
const char* const PANELS[] = {"Safe/Info", "Safe/Coins", "Safe/Scenario", "Safe/Floor"};

bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
  const float e = 0.5f;
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
         inner.y + inner.height <= outer.y + outer.height + e;
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

float Millimetres(float pixels, const Display& display) { return pixels / display.dpi * 25.4f; }

class HudLayoutTest : public test::HudFixture, public ::testing::WithParamInterface<int> {
 protected:
  // Everything filled as long as it gets: the longest floor title on the last floor, full counts.
  void FillLongest() {
    std::string longest;
    for (int floor = 1; floor <= 15; ++floor) {
      const std::string title = Localizator::GetTextByTag(game.runtime(), "level" + std::to_string(floor) + ".title");
      if (title.size() > longest.size()) longest = title;
    }
    hud->UpdateFloor(longest, 14);
    hud->SetCoins(99999);
    hud->SetQuickSlot(0, true, 99);
    hud->SetQuickSlot(1, true, 99);
    hud->SetScenarioPanel(true, 0.5f);
    // A long line of speech (the hero's lines are shorter).
    hud->ShowSpeech(Localizator::GetTextByTag(game.runtime(), "defeat.description"), 600.0f);
    hud->keyHints->followInput = false;
    hud->keyHints->SetDevice(InputDevice::Gamepad);  // "Start" and "Back" are the longest labels
  }
};

TEST_P(HudLayoutTest, EveryControlFitsTheSafeAreaApartAndLargeEnough) {
  Build(GetParam());
  FillLongest();
  for (const InputDevice device : {InputDevice::Gamepad, InputDevice::KeyboardMouse}) {
    hud->keyHints->SetDevice(device);
    for (const Display& display : DISPLAYS) {
      SCOPED_TRACE(display.what);
      game.screen().size = display.size;
      game.screen().dpi = display.dpi;
      game.screen().safeArea = display.safeArea;
      game.Run(1, FRAME);
      const ScreenRect safe = game.screen().SafeAreaOrScreen();

      std::map<std::string, ScreenRect> rects;
      for (const char* path : CONTROLS) rects[path] = RectOf(path);
      for (const char* path : PANELS) rects[path] = RectOf(path);
      for (const auto& [path, rect] : rects) {
        EXPECT_TRUE(Inside(rect, safe)) << path << " leaves the safe area";
        for (const auto& [other, otherRect] : rects) {
          if (other < path) EXPECT_FALSE(Overlap(rect, otherRect)) << path << " overlaps " << other;
        }
      }
      for (const char* path : CONTROLS) {
        const ScreenRect& rect = rects[path];
        EXPECT_GE(Millimetres(std::min(rect.width, rect.height), display), 9.0f) << path << " is too small to tap";
      }
      const float attack = Millimetres(rects["Safe/Attack"].width, display);
      EXPECT_GE(attack, 15.0f);
      for (const char* path : CONTROLS) {
        if (std::string(path) != "Safe/Attack" && std::string(path) != "Safe/Joystick") {
          EXPECT_LT(Millimetres(rects[path].width, display), attack) << path << " is as big as the attack button";
        }
      }
      const float joystick = Millimetres(rects["Safe/Joystick"].width, display);
      EXPECT_GE(joystick, 25.0f);
      EXPECT_LE(joystick, 30.0f);
      // The hints sit on their own button and cover no other control.
      for (const UIKeyHints::Hint& hint : hud->keyHints->hints) {
        const std::optional<ScreenRect> rect = hint.view->GetComponent<UiRect>()->screenRect();
        ASSERT_TRUE(rect.has_value());
        EXPECT_TRUE(Inside(*rect, safe)) << hint.view->parent()->name() << "'s hint";
        for (const auto& [path, other] : rects) {
          if (&At(path) != hint.view->parent()) EXPECT_FALSE(Overlap(*rect, other)) << hint.view->parent()->name() << "'s hint on " << path;
        }
      }
      std::vector<UiText*> texts;
      hud->node().GetComponentsInChildren(texts);
      for (UiText* text : texts) {
        if (text->text.empty()) continue;
        EXPECT_FALSE(text->layout().overflows()) << text->node().name() << ": \"" << text->text << "\" is cut";
        EXPECT_GE(Millimetres(text->fontSize * text->canvasScale(), display), 2.5f) << text->node().name();
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, HudLayoutTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param == 0 ? "English" : "Russian"; });

}  // namespace
}  // namespace lf
