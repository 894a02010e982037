// The pause and defeat screens keep their panel and buttons inside the safe area, their buttons at
// least 9 mm tall and apart, and every text uncut, in English and Russian, from a 720p window to a
// 4K monitor and on phones and tablets of 16:9, 4:3 and 21:9 (a notch included).
#include <gtest/gtest.h>

#include <vector>

#include "ScreensFixture.h"
#include "platform/ui/UiText.h"
#include "ui/framework/UICustomButton.h"
#include "ui/framework/UIToggleStageButton.h"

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
    {"4K monitor, 163 dpi", {3840, 2160}, 163, {}},
    {"4:3 monitor, 96 dpi", {1024, 768}, 96, {}},
    {"21:9 monitor, 110 dpi", {3440, 1440}, 110, {}},
    {"21:9 phone with a notch, 400 dpi", {2400, 1080}, 400, {100, 0, 2200, 1040}},
    {"16:9 phone, 320 dpi", {1280, 720}, 320, {}},
    {"4:3 tablet, 264 dpi", {2048, 1536}, 264, {}},
};

bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
  const float e = 0.5f;
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
         inner.y + inner.height <= outer.y + outer.height + e;
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class ScreenLayoutTest : public test::ScreensFixture, public ::testing::WithParamInterface<int> {
 protected:
  void Check(UICanvasController& screen, const Display& display) {
    const ScreenRect safe = game.screen().SafeAreaOrScreen();
    Node& root = screen.node();
    const std::optional<ScreenRect> panel = root.Find("Safe/Panel")->GetComponent<UiRect>()->screenRect();
    ASSERT_TRUE(panel.has_value());
    EXPECT_TRUE(Inside(*panel, safe)) << "panel";

    std::vector<UICustomButton*> buttons;
    root.GetComponentsInChildren(buttons);
    ASSERT_FALSE(buttons.empty());
    std::vector<ScreenRect> rects;
    for (UICustomButton* button : buttons) {
      const ScreenRect rect = *button->node().GetComponent<UiRect>()->screenRect();
      EXPECT_TRUE(Inside(rect, *panel)) << button->node().name();
      EXPECT_GE(rect.height / display.dpi * 25.4f, 9.0f) << button->node().name() << " is too small to tap";
      for (const ScreenRect& other : rects) EXPECT_FALSE(Overlap(rect, other)) << button->node().name();
      rects.push_back(rect);
    }
    std::vector<UiText*> texts;
    root.GetComponentsInChildren(texts);
    for (UiText* text : texts) {
      EXPECT_FALSE(text->layout().overflows()) << text->node().name() << ": \"" << text->text << "\" is cut";
      // Body text at least 2.5 mm high on the display (the font's pixel size, roughly its line).
      EXPECT_GE(text->fontSize * text->canvasScale() / display.dpi * 25.4f, 2.5f) << text->node().name();
    }
  }
};

TEST_P(ScreenLayoutTest, BothScreensFitInBothLanguages) {
  const int language = GetParam();
  Build(language);
  for (const Display& display : DISPLAYS) {
    SCOPED_TRACE(display.what);
    game.screen().size = display.size;
    game.screen().dpi = display.dpi;
    game.screen().safeArea = display.safeArea;
    pause->Show();
    game.Run(1);
    Check(*pause, display);
    // The switch's knob never covers its state label, in either state.
    for (const bool on : {false, true}) {
      pause->soundButton->SetEnable(on);
      const ScreenRect knob = *pause->node().Find("Safe/Panel/Sound/Track/Knob")->GetComponent<UiRect>()->screenRect();
      const ScreenRect state = *pause->node().Find("Safe/Panel/Sound/Track/State")->GetComponent<UiRect>()->screenRect();
      EXPECT_FALSE(Overlap(knob, state)) << on;
      EXPECT_FALSE(pause->node().Find("Safe/Panel/Sound/Track/State")->GetComponent<UiText>()->layout().overflows()) << on;
    }
    pause->Close();
    defeat->Show([] {});
    game.Run(1);
    Check(*defeat, display);
    defeat->Close();
    game.Run(1);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenLayoutTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param == 0 ? "English" : "Russian"; });

}  // namespace
}  // namespace lf
