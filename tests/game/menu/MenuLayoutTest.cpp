// The menu's screens (main, customisation, settings, final) keep their panels and buttons inside
// the safe area, every button at least 9 mm tall and apart from the others, and every text uncut,
// in English and Russian, from a 720p window to a 4K monitor and on phones and tablets of 16:9,
// 4:3 and 21:9 (a notch included).
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/localization/Localizator.h"
#include "game/settings/DesktopServices.h"
#include "game/settings/SettingsController.h"
#include "hero/appearance/HeroPreviewController.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "support/GameTestRuntime.h"
#include "ui/framework/UICustomButton.h"
#include "ui/menu/UIFinalScreen.h"
#include "ui/menu/UIHeroCustomizationScreen.h"
#include "ui/menu/UIMainScreen.h"
#include "ui/menu/UISettingsScreen.h"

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

class Window : public DesktopServices {
 public:
  bool OpenLink(const std::string&) override { return true; }
  bool fullscreen() const override { return false; }
  bool SetFullscreen(bool) override { return true; }
};

bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
  const float e = 0.5f;
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
         inner.y + inner.height <= outer.y + outer.height + e;
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

void Check(test::GameTestRuntime& game, UICanvasController& screen, const Display& display) {
  SCOPED_TRACE(screen.node().name());
  const ScreenRect safe = game.screen().SafeAreaOrScreen();
  Node* panelNode = screen.node().Find("Safe/Panel");
  ASSERT_NE(panelNode, nullptr);
  const std::optional<ScreenRect> panel = panelNode->GetComponent<UiRect>()->screenRect();
  ASSERT_TRUE(panel.has_value());
  EXPECT_TRUE(Inside(*panel, safe)) << "panel";
  std::vector<UICustomButton*> buttons;
  screen.node().GetComponentsInChildren(buttons);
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
  screen.node().GetComponentsInChildren(texts);
  for (UiText* text : texts) {
    EXPECT_FALSE(text->layout().overflows()) << text->node().name() << ": \"" << text->text << "\" is cut";
    EXPECT_GE(text->fontSize * text->canvasScale() / display.dpi * 25.4f, 2.5f) << text->node().name();
  }
}

class MenuLayoutTest : public ::testing::TestWithParam<int> {};

TEST_P(MenuLayoutTest, EveryScreenFitsInBothLanguages) {
  test::GameTestRuntime game;
  Window window;
  game.runtime().SetService<DesktopServices>(&window);
  game.store().SetInt(Localizator::LANGUAGE_KEY, GetParam());
  ASSERT_TRUE(game.runtime().LoadSceneNow("Menu"));
  game.Run(3);
  auto* main = game.runtime().FindComponent<UIMainScreen>(true);
  auto* customization = game.runtime().FindComponent<UIHeroCustomizationScreen>(true);
  auto* settingsScreen = game.runtime().FindComponent<UISettingsScreen>(true);
  auto* settings = game.runtime().FindComponent<SettingsController>(true);
  auto* preview = game.runtime().FindComponent<HeroPreviewController>(true);
  Node* finalNode = game.runtime().Instantiate("UIFinalScreen");
  ASSERT_TRUE(main && customization && settingsScreen && settings && preview && finalNode);
  auto* final = finalNode->GetComponent<UIFinalScreen>();
  game.Run(1);
  for (const Display& display : DISPLAYS) {
    SCOPED_TRACE(display.what);
    game.screen().size = display.size;
    game.screen().dpi = display.dpi;
    game.screen().safeArea = display.safeArea;
    main->Show(true, true);  // every button shown: the tallest panel
    game.Run(1);
    Check(game, *main, display);
    customization->Show(*preview);
    game.Run(1);
    Check(game, *customization, display);
    customization->Close();
    settingsScreen->Show(*settings);
    game.Run(1);
    Check(game, *settingsScreen, display);
    settingsScreen->Close();
    final->Show({36000.0f * 9.9f, 99999, 9999, 999, 999, 999999});
    game.Run(1);
    Check(game, *final, display);
    final->Close();
    game.Run(1);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuLayoutTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == 0 ? "English" : "Russian";
                         });

}  // namespace
}  // namespace lf
