// The menu's screens (main, customisation, settings, final) keep their panels and buttons inside
// the safe area, every button at least 9 mm tall and apart from the others, and every text uncut,
// in English and Russian, from a 720p window to a 4K monitor and on phones and tablets of 16:9,
// 4:3 and 21:9 (a notch included); on a large window their panels fill a good share of it instead
// of a phone's few centimetres.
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
#include "support/LayoutDisplays.h"
#include "ui/framework/UICustomButton.h"
#include "ui/menu/UIFinalScreen.h"
#include "ui/menu/UIHeroCustomizationScreen.h"
#include "ui/menu/UIMainScreen.h"
#include "ui/menu/UISettingsScreen.h"

namespace lf {
namespace {

using test::Inside;
using test::LayoutDisplay;
using test::LayoutDisplays;
using test::Overlap;

class Window : public DesktopServices {
 public:
  bool OpenLink(const std::string&) override { return true; }
  bool fullscreen() const override { return false; }
  bool SetFullscreen(bool) override { return true; }
};

void Check(test::GameTestRuntime& game, UICanvasController& screen, const LayoutDisplay& display) {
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
  for (const LayoutDisplay& display : LayoutDisplays()) {
    SCOPED_TRACE(display.what);
    test::UseDisplay(game, display);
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

// The panel's height as a share of the screen's, each screen shown as the player sees it.
struct Shares {
  float main = 0.0f;
  float customization = 0.0f;
  float settings = 0.0f;
  float final = 0.0f;
};

TEST(MenuLayout, OnALargeWindowThePanelsFillAGoodShareOfIt) {
  test::GameTestRuntime game;
  Window window;
  game.runtime().SetService<DesktopServices>(&window);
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
  const auto share = [&](UICanvasController& screen) {
    const std::optional<ScreenRect> panel = screen.node().Find("Safe/Panel")->GetComponent<UiRect>()->screenRect();
    return panel ? panel->height / game.screen().size.y : 0.0f;
  };
  const auto measure = [&] {
    Shares shares;
    main->Show(true, true);
    game.Run(1);
    shares.main = share(*main);
    customization->Show(*preview);
    game.Run(1);
    shares.customization = share(*customization);
    customization->Close();
    settingsScreen->Show(*settings);
    game.Run(1);
    shares.settings = share(*settingsScreen);
    settingsScreen->Close();
    final->Show({3600.0f, 10, 2, 3, 4, 30});
    game.Run(1);
    shares.final = share(*final);
    final->Close();
    game.Run(1);
    return shares;
  };
  // A 720p window at desktop density is the layout's own size: the large windows match it.
  game.screen().size = {1280, 720};
  game.screen().dpi = 96;
  const Shares reference = measure();
  EXPECT_GT(reference.main, 0.4f);
  // Every monitor at least 1080 pixels tall at a desktop's density.
  for (const LayoutDisplay& display : LayoutDisplays()) {
    if (display.dpi >= 200.0f || display.size.y < 1080.0f) continue;
    SCOPED_TRACE(display.what);
    test::UseDisplay(game, display);
    const Shares shares = measure();
    EXPECT_NEAR(shares.main, reference.main, 0.01f);
    EXPECT_NEAR(shares.customization, reference.customization, 0.01f);
    EXPECT_NEAR(shares.settings, reference.settings, 0.01f);
    EXPECT_NEAR(shares.final, reference.final, 0.01f);
  }
  // A phone keeps its physical size: the same panel is a larger share of its small screen.
  game.screen().size = {1280, 720};
  game.screen().dpi = 320;
  EXPECT_GT(measure().main, reference.main);
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuLayoutTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == 0 ? "English" : "Russian";
                         });

}  // namespace
}  // namespace lf
