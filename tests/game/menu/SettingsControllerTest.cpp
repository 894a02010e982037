// The settings from the menu and from the pause screen: each row changes and stores its setting
// and shows the new state; the language applies at once to the menu; the touch controls' size
// scales the display's canvas; full screen only where there is a window.
#include <gtest/gtest.h>

#include "core/localization/Localizator.h"
#include "game/settings/DesktopServices.h"
#include "game/settings/SettingsController.h"
#include "platform/scene/Node.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/UiCanvas.h"
#include "presentation/sound/SoundManager.h"
#include "support/GameTestRuntime.h"
#include "ui/framework/UIActionButton.h"
#include "platform/ui/UiText.h"
#include "town/Town.h"
#include "town/TownController.h"
#include "ui/hud/UIHudScreen.h"
#include "ui/hud/UIKeyHints.h"
#include "ui/inventory/UIParamField.h"
#include "ui/menu/UIMainScreen.h"
#include "ui/menu/UISettingsScreen.h"
#include "ui/screens/UIPauseScreen.h"

namespace lf {
namespace {

// A window that only remembers the last value asked for, so a test can read in state what a press
// did. Tests that register it have a window to switch; the pause screen test registers none and
// expects the full screen row to be hidden.
class FakeWindow : public DesktopServices {
 public:
  bool state = false;
  bool OpenLink(const std::string&) override { return false; }
  bool fullscreen() const override { return state; }
  bool SetFullscreen(bool value) override {
    state = value;
    return true;
  }
};

// Reads the value from the UIParamField on the button's own node, not from the button's caption.
// Nothing is checked for null, so the row must be alive and its node must carry that component.
std::string ValueOf(const Weak<UICustomButton>& row) { return row->node().GetComponent<UIParamField>()->value(); }

TEST(Settings, EachRowChangesStoresAndShowsItsSetting) {
  // The runtime is given this store's address, so the store is declared first: locals are
  // destroyed in reverse order, and it outlives the game.
  MemoryStore store;
  test::GameTestRuntime game(test::GameTestRuntime::Options{.store = &store});
  FakeWindow window;
  // Registered before the scene loads, so the service is already there when the menu's components
  // start.
  game.runtime().SetService<DesktopServices>(&window);
  ASSERT_TRUE(game.runtime().LoadSceneNow("Menu"));
  game.Run(20);
  auto* main = game.runtime().FindComponent<UIMainScreen>(true);
  auto* screen = game.runtime().FindComponent<UISettingsScreen>(true);
  ASSERT_NE(screen, nullptr);
  main->settingsButton->Press();
  game.Run(20);
  ASSERT_TRUE(screen->show());
  // The store starts empty, so these are the defaults, sound on and English, that the presses
  // below move away from.
  EXPECT_EQ(ValueOf(screen->soundButton), Localizator::GetTextByTag(game.runtime(), UISettingsScreen::ON_TAG));
  EXPECT_EQ(ValueOf(screen->languageButton), "English");
  EXPECT_EQ(main->newGameButton->text(), "New game");

  screen->soundButton->Press();
  // The fallback of 1 keeps this check honest: had the press stored nothing, GetInt would return 1
  // and the comparison with 0 would fail.
  EXPECT_EQ(store.GetInt(SoundManager::SOUND_KEY, 1), 0);
  EXPECT_EQ(ValueOf(screen->soundButton), Localizator::GetTextByTag(game.runtime(), UISettingsScreen::OFF_TAG));
  screen->musicButton->Press();
  EXPECT_EQ(store.GetInt(SoundManager::MUSIC_KEY, 1), 0);

  screen->languageButton->Press();
  EXPECT_EQ(store.GetInt(Localizator::LANGUAGE_KEY), 1);
  EXPECT_EQ(ValueOf(screen->languageButton), "Русский");
  EXPECT_EQ(main->newGameButton->text(), "Новая игра") << "the menu behind is relocalised at once";
  screen->languageButton->Press();
  EXPECT_EQ(store.GetInt(Localizator::LANGUAGE_KEY), 0) << "past the last language comes the first";

  // No size is stored yet, so the press steps from the default to 125 and the row shows it as a
  // percentage.
  screen->controlsButton->Press();
  EXPECT_EQ(store.GetInt(SettingsController::CONTROLS_KEY), 125);
  EXPECT_EQ(ValueOf(screen->controlsButton), "125%");

  ASSERT_TRUE(screen->fullscreenButton->node().activeSelf());
  screen->fullscreenButton->Press();
  EXPECT_TRUE(window.state);
  EXPECT_EQ(store.GetInt(SettingsController::FULLSCREEN_KEY), 1);

  // The back key closes it and the menu is there again.
  game.input().SetKey(Key::Escape, true);
  // One frame with the key down lets the press be seen; it is released before the longer run so
  // that it doesn't stay held while the screen closes.
  game.Run(1);
  game.input().SetKey(Key::Escape, false);
  game.Run(20);
  EXPECT_FALSE(screen->show());
  EXPECT_TRUE(main->show());
}

TEST(Settings, ControlsSizesStepAndWrapAndABadStoredOneIsTheDefault) {
  EXPECT_EQ(SettingsController::NextControlsSize(80), 100);
  EXPECT_EQ(SettingsController::NextControlsSize(150), 80);
  // 93 is not one of the steps, so it counts as the default, whose next step is 125.
  EXPECT_EQ(SettingsController::NextControlsSize(93), 125) << "an unknown size steps from the default";
  MemoryStore store;
  store.SetInt(SettingsController::CONTROLS_KEY, 7000);
  EXPECT_EQ(SettingsController::StoredControlsSize(store), SettingsController::DEFAULT_CONTROLS_SIZE);
}

TEST(Settings, ThePauseScreenOpensThemAndTheControlsSizeScalesTheDisplay) {
  MemoryStore store;
  // Stored before the scene loads, so the canvas has to take up the size on its own, without a
  // press.
  store.SetInt(SettingsController::CONTROLS_KEY, 150);
  test::GameTestRuntime game(test::GameTestRuntime::Options{.store = &store});
  ASSERT_TRUE(game.runtime().LoadSceneNow("Town"));
  game.Run(5);
  auto* hud = game.runtime().FindComponent<UIHudScreen>(true);
  ASSERT_NE(hud, nullptr);
  UiCanvas* canvas = hud->canvasWidget();
  ASSERT_NE(canvas, nullptr);
  const float scaled = canvas->scaleFactor();
  // Written behind the running game's back to choose where the next step starts. From 150 the step
  // would wrap to 80 and the ratio below would be 150 / 80 = 1.875.
  store.SetInt(SettingsController::CONTROLS_KEY, 80);
  auto* settings = game.runtime().FindComponent<SettingsController>(true);
  ASSERT_NE(settings, nullptr);
  settings->NextControlsSize();  // 80 -> 100: the designed size
  const float designed = canvas->scaleFactor();
  // Dividing the two factors cancels the part of the scale that comes from the screen itself,
  // leaving 150 / 100 = 1.5.
  EXPECT_NEAR(scaled / designed, 1.5f, 0.01f) << "the stored 150 % drew the controls half again as large";

  auto* pause = game.runtime().FindComponent<UIPauseScreen>(true);
  auto* screen = game.runtime().FindComponent<UISettingsScreen>(true);
  ASSERT_NE(pause, nullptr);
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(pause->settingsButton.Get(), nullptr);
  pause->Show();
  game.Run(20);
  pause->settingsButton->Press();
  game.Run(20);
  EXPECT_TRUE(screen->show());
  EXPECT_FALSE(screen->fullscreenButton->node().activeSelf()) << "no window to make full screen";
  // The language is switched while the pause screen lies behind the settings, so its button's text
  // can be checked after the return.
  screen->languageButton->Press();
  screen->closeButton->Press();
  game.Run(20);
  EXPECT_FALSE(screen->show());
  EXPECT_TRUE(pause->show()) << "back on the pause screen";
  EXPECT_EQ(pause->settingsButton->text(), "Настройки") << "in the language just chosen";
}

// A language chosen from the pause screen during a game reaches every label already on screen at
// once: the display's caption and key hints under the pause screen, the pause screen itself, and
// the settings, without any of them being shown again.
TEST(Settings, ALanguageChosenInPlayRelabelsTheOpenScreensAtOnce) {
  MemoryStore store;
  test::GameTestRuntime game(test::GameTestRuntime::Options{.store = &store});
  ASSERT_TRUE(game.runtime().LoadSceneNow("Town"));
  game.Run(5);
  auto* driver = game.runtime().FindComponent<TownController>();
  auto* hud = game.runtime().FindComponent<UIHudScreen>(true);
  auto* pause = game.runtime().FindComponent<UIPauseScreen>(true);
  auto* screen = game.runtime().FindComponent<UISettingsScreen>(true);
  ASSERT_TRUE(driver && hud && pause && screen);
  ASSERT_TRUE(hud->show());
  ASSERT_NE(hud->floorText.Get(), nullptr);
  // Pins the English caption first; without it, the later check that the caption is no longer
  // "Town square" would prove nothing.
  EXPECT_EQ(hud->floorText->text, "Town square");
  pause->Show();
  game.Run(20);
  pause->settingsButton->Press();
  game.Run(20);
  ASSERT_TRUE(screen->show());
  // A copy taken before the switch, to show afterwards that the label really changed.
  const std::string englishClose = screen->closeButton->text();

  screen->languageButton->Press();
  // Nothing shown again: no frame has run since the press, the display is still under the pause.
  EXPECT_NE(hud->floorText->text, "Town square") << "the display's caption still reads in English";
  // The title is asked for after the switch, so the caption must match the town's name in the new
  // language. The check above rules out both having stayed in English.
  EXPECT_EQ(hud->floorText->text, driver->town()->title());
  // The hints and each label are optional and skipped when absent. The expected text is built from
  // the hint's own action and the device the hints currently show, so the check holds for
  // whichever device that is.
  if (UIKeyHints* hints = hud->keyHints.Get()) {
    for (const UIKeyHints::Hint& hint : hints->hints) {
      if (const UiText* label = hint.textView.Get()) {
        EXPECT_EQ(label->text, UIKeyHints::HintText(game.runtime(), hint.action, hints->device()));
      }
    }
  }
  EXPECT_EQ(pause->settingsButton->text(), "Настройки");
  EXPECT_NE(screen->closeButton->text(), englishClose);
  // Together with the line above: the text differs from the English one and is also the right one
  // for the tag in the current language.
  EXPECT_EQ(screen->closeButton->text(), Localizator::GetTextByTag(game.runtime(), UISettingsScreen::CLOSE_TAG));

  // And back: the caption follows the language every time.
  screen->languageButton->Press();
  // With two languages the second press wraps round to English, and again no frame runs before the
  // caption is read.
  EXPECT_EQ(hud->floorText->text, "Town square");
}

}  // namespace
}  // namespace lf
