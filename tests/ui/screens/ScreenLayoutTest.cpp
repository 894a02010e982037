// The pause and defeat screens keep their panel and buttons inside the safe area, their buttons at
// least 9 mm tall and apart, and every text uncut, in English and Russian, from a 720p window to a
// 4K monitor and on phones and tablets of 16:9, 4:3 and 21:9 (a notch included).
#include <gtest/gtest.h>

#include <vector>

#include "ScreensFixture.h"
#include "platform/ui/UiText.h"
#include "support/LayoutDisplays.h"
#include "ui/framework/UICustomButton.h"
#include "ui/framework/UIToggleStageButton.h"

namespace lf {
namespace {

using test::Inside;
using test::LayoutDisplay;
using test::LayoutDisplays;
using test::Overlap;

class ScreenLayoutTest : public test::ScreensFixture, public ::testing::WithParamInterface<int> {
 protected:
  void Check(UICanvasController& screen, const LayoutDisplay& display) {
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
  for (const LayoutDisplay& display : LayoutDisplays()) {
    SCOPED_TRACE(display.what);
    test::UseDisplay(game, display);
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
