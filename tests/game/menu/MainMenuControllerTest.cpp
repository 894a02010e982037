// The "Menu" scene headless: the first start, continue through the stored game (a completed one
// to the final screen), a new game over one in progress only after the confirmation, the hero
// customisation into the town, the backdrop by depth, the rating prompt once, and the back key
// from the keyboard and the controller.
#include <gtest/gtest.h>

#include <string>

#include "core/data/Data.h"
#include "core/localization/Localizator.h"
#include "core/save/GameResources.h"
#include "game/menu/AppStoreController.h"
#include "game/menu/MainMenuController.h"
#include "game/menu/MenuBackdrop.h"
#include "game/menu/RateGameController.h"
#include "game/settings/DesktopServices.h"
#include "game/statistics/FinalController.h"
#include "hero/appearance/HeroPreviewController.h"
#include "platform/scene/Node.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/UiInputField.h"
#include "support/GameTestRuntime.h"
#include "ui/framework/UIActionButton.h"
#include "ui/framework/UINavigationController.h"
#include "ui/inventory/UIParamField.h"
#include "ui/menu/UIFinalScreen.h"
#include "ui/menu/UIHeroCustomizationScreen.h"
#include "ui/menu/UIMainScreen.h"
#include "ui/modal/UIConfirmDialog.h"

namespace lf {
namespace {

// A desktop that opens links by remembering them.
class FakeDesktop : public DesktopServices {
 public:
  // Links in the order they were opened; comparing the whole list also catches one opened too
  // many.
  std::vector<std::string> opened;
  bool OpenLink(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  bool fullscreen() const override { return false; }
  bool SetFullscreen(bool) override { return true; }
};

// A stored game: a hero in the town (or on `level`) who has been down to maxLevel, in that stage.
void StoreGame(KeyValueStore& store, Data::Dungeon::Stage stage, int maxLevel, int level = Data::Hero::Location::TOWN) {
  // The save is built with the game's own Data and written in its saved form, so the menu reads it
  // as it would a real one.
  Data data(3);
  Data::Hero hero;
  hero.title = "Stored";
  // An easily recognised value: a new hero has 0, so 777 tells later that the stored one is still
  // there.
  hero.exp = 777;
  hero.location.level = level;
  hero.progress.maxDungeonLevel = maxLevel;
  data.StartGame(hero, 0, Data::Dungeon::LEVELS_COUNT);
  // Stage, time and statistic are set after StartGame so that they land on the game it has
  // started.
  data.dungeon().stage = stage;
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds; the final screen shows them as "1:02".
  data.dungeon().time = 3725.0f;
  // In the order the final screen reads them: 120 kills, 9 chests, 40 rooms, 6 traps.
  data.dungeon().statistic = {120, 9, 40, 6};
  store.SetString(GameResources::DATA_KEY, data.Save());
}

// One player's machine: the store outlasts each runtime, so calling Open again acts as a new
// launch over the same saved data. The store is declared before the game because the runtime keeps
// a pointer to it and has to be destroyed first.
struct Menu {
  MemoryStore store;
  std::unique_ptr<test::GameTestRuntime> game;
  FakeDesktop desktop;

  // A failed ASSERT here leaves only Open, not the test that called it, so the test goes on and
  // reports its own failures as well.
  void Open(bool withDesktop = false, const std::string& appUrl = "") {
    game = std::make_unique<test::GameTestRuntime>(test::GameTestRuntime::Options{.store = &store});
    // The service is set before the load, so the scene can find it from its first frame.
    if (withDesktop) game->runtime().SetService<DesktopServices>(&desktop);
    ASSERT_TRUE(game->runtime().LoadSceneNow("Menu"));
    if (AppStoreController* links = game->runtime().FindComponent<AppStoreController>(true)) {
      // Both links are overwritten even when appUrl is empty, so whatever the scene itself holds
      // plays no part. This happens before the first frames run, so that the menu starts up with
      // the test's links.
      links->desktopAppUrl = appUrl;
      links->desktopMoreGamesUrl = appUrl.empty() ? "" : appUrl + "/more";
    }
    Run(3);
  }
  void Run(int frames) { game->Run(frames); }
  // Frames until the scene changes (or a limit).
  void RunUntilScene(const std::string& scene) {
    // Gives up quietly after 240 frames, so the caller has to check the scene's name afterwards.
    for (int i = 0; i < 240 && game->runtime().activeSceneName() != scene; ++i) Run(1);
  }
  template <typename T>
  T* Find() {
    // The true takes in inactive nodes as well, which hidden screens and dialogs need.
    return game->runtime().FindComponent<T>(true);
  }
  // This and the three accessors below do not check for null, so use them only while the Menu
  // scene is loaded.
  MainMenuController& controller() { return *Find<MainMenuController>(); }
  UIMainScreen& main() { return *Find<UIMainScreen>(); }
  UIHeroCustomizationScreen& customization() { return *Find<UIHeroCustomizationScreen>(); }
  UIConfirmDialog& dialog() { return *Find<UIConfirmDialog>(); }
  bool Shown(const UICanvasController& screen) { return screen.show(); }
  Data& data() { return GameResources::Find(game->runtime())->data; }
};

TEST(MainMenu, TheFirstStartShowsADefaultHeroAndGoesStraightToTheCustomisation) {
  Menu menu;
  menu.Open(true, "https://lanternfall.example/game");
  ASSERT_NE(menu.Find<MainMenuController>(), nullptr);
  EXPECT_TRUE(menu.controller().isFreshLaunch());
  EXPECT_TRUE(menu.Shown(menu.main()));
  EXPECT_FALSE(menu.main().continueButton->node().activeSelf()) << "nothing to continue";
  EXPECT_TRUE(menu.main().moreGamesButton->node().activeSelf()) << "a page is configured and links open";
  EXPECT_FALSE(menu.Shown(menu.dialog())) << "no rating prompt without a game";
  // Without a save the preview shows a new hero, known by its 0 experience.
  EXPECT_EQ(menu.controller().previewHero().exp, 0);
  menu.main().newGameButton->Press();
  menu.Run(2);
  EXPECT_FALSE(menu.Shown(menu.dialog())) << "no game in progress, no question";
  EXPECT_TRUE(menu.Shown(menu.customization()));
  // Press acts on the button itself, so it works although the customisation screen is now open.
  menu.main().moreGamesButton->Press();
  EXPECT_EQ(menu.desktop.opened, std::vector<std::string>{"https://lanternfall.example/game/more"});
}

// Runs once without a save and once with one; a new Menu in each pass keeps the stored game of one
// out of the other.
TEST(MainMenu, TheFirstKeyFocusesContinueWhenThereIsAGameToContinue) {
  for (const bool stored : {false, true}) {
    SCOPED_TRACE(stored ? "a game in progress" : "no game");
    Menu menu;
    if (stored) StoreGame(menu.store, Data::Dungeon::Stage::InProgress, 2);
    menu.Open();
    menu.Run(30);  // the screen has appeared
    // Held for one frame and then let go, which makes a single key stroke.
    menu.game->input().SetKey(Key::Down, true);
    menu.Run(1);
    menu.game->input().SetKey(Key::Down, false);
    menu.Run(1);
    const UIActionButton* expected = stored ? menu.main().continueButton.Get() : menu.main().newGameButton.Get();
    EXPECT_EQ(menu.main().focus().focused(), expected);
  }
}

// The link and the service to open it are both needed. The first pass has a link but no service,
// the second a service but no link.
TEST(MainMenu, WithoutALinkOrALinkOpenerMoreGamesAndTheRatingAreHidden) {
  for (const bool withDesktop : {false, true}) {
    SCOPED_TRACE(withDesktop ? "a desktop without links" : "no link opener");
    Menu menu;
    // The same kind of save as in the rating test below, where the prompt does appear, so here
    // only the missing link or opener keeps it away.
    StoreGame(menu.store, Data::Dungeon::Stage::InProgress, 9);
    menu.Open(withDesktop, withDesktop ? "" : "https://lanternfall.example/game");
    EXPECT_FALSE(menu.main().moreGamesButton->node().activeSelf());
    EXPECT_FALSE(menu.Shown(menu.dialog())) << "nothing to rate on";
  }
}

TEST(MainMenu, ANewGameOverOneInProgressStartsOnlyAfterYes) {
  Menu menu;
  StoreGame(menu.store, Data::Dungeon::Stage::InProgress, 2);
  menu.Open();
  EXPECT_TRUE(menu.main().continueButton->node().activeSelf());
  EXPECT_EQ(menu.controller().previewHero().title, "Stored") << "the stored hero in the preview";

  menu.main().newGameButton->Press();
  // Dialogs and screens take some frames to appear and to go; 20 are allowed for each change.
  menu.Run(20);
  ASSERT_TRUE(menu.Shown(menu.dialog()));
  menu.dialog().cancelButton->Press();
  menu.Run(20);
  EXPECT_FALSE(menu.Shown(menu.dialog()));
  EXPECT_FALSE(menu.Shown(menu.customization())) << "no: the game in progress stays";
  // The game in memory is still the stored one: asking and declining changed nothing.
  EXPECT_EQ(menu.data().dungeon().hero().exp, 777);

  menu.main().newGameButton->Press();
  menu.Run(20);
  menu.dialog().confirmButton->Press();
  menu.Run(20);
  EXPECT_FALSE(menu.Shown(menu.dialog()));
  ASSERT_TRUE(menu.Shown(menu.customization()));
  EXPECT_EQ(menu.data().dungeon().hero().exp, 777) << "replaced only when the new hero is confirmed";

  menu.customization().startButton->Press();
  menu.RunUntilScene("Town");
  EXPECT_EQ(menu.game->runtime().activeSceneName(), "Town");
  const Data::Dungeon& dungeon = menu.data().dungeon();
  // The new hero takes the old one's place and is not added beside it.
  ASSERT_EQ(dungeon.heroes.size(), 1u);
  EXPECT_EQ(dungeon.hero().exp, 0);
  EXPECT_EQ(dungeon.hero().title,
            Localizator::GetTextByTag(menu.game->runtime(), MainMenuController::DEFAULT_TITLE_TAG))
      << "an untouched name gives the default one";
  EXPECT_TRUE(menu.store.HasKey(GameResources::BACKUP_KEY)) << "the replaced game was kept aside";
}

TEST(MainMenu, TheCustomisedHeroWithATypedNameEntersTheTown) {
  Menu menu;
  menu.Open();
  menu.main().newGameButton->Press();
  menu.Run(20);
  UIHeroCustomizationScreen& screen = menu.customization();
  ASSERT_TRUE(menu.Shown(screen));
  // Body type II, then a look of its own: the second face, the third hair, the last hair colour.
  screen.genderPanel.buttons[1]->Press();
  menu.Run(1);
  EXPECT_EQ(screen.skin().type, 1);
  screen.face.nextButton->Press();
  screen.hair.nextButton->Press();
  screen.hair.nextButton->Press();
  // Ten presses have to be enough to run into the last colour; a longer palette would need more.
  // The presses left over must not wrap round to the first.
  for (int i = 0; i < 10; ++i) screen.hairColor.nextButton->Press();
  menu.Run(1);
  // A copy, because it is compared again in the town, when this screen is gone.
  const Data::Hero::Skin chosen = screen.skin();
  EXPECT_EQ(chosen.faceType, 1);
  EXPECT_EQ(chosen.hairType, 2);
  EXPECT_EQ(chosen.hairColor, screen.hairColor.maxCount() - 1) << "the next arrow stops at the last choice";
  EXPECT_TRUE(screen.hairColor.nextButton->disable());

  // The name typed through the rename button: Cyrillic, an emoji and a control character.
  screen.renameButton->Press();
  menu.Run(1);
  ASSERT_TRUE(screen.titleInput->keyboardActive());
  // The text ends in a control character and a space, which are there to be dropped.
  menu.game->input().AddText("Лиса\xF0\x9F\xA6\x8A\x07 ");
  menu.Run(1);
  menu.game->input().SetKey(Key::Enter, true);
  menu.Run(1);
  menu.game->input().SetKey(Key::Enter, false);
  menu.Run(1);
  EXPECT_FALSE(screen.titleInput->keyboardActive());
  EXPECT_TRUE(menu.Shown(screen)) << "Enter ended the typing and pressed nothing else";
  // The control character and the trailing space are gone, while the Cyrillic letters and the four
  // bytes of the emoji came through whole.
  EXPECT_EQ(screen.titleText(), "Лиса\xF0\x9F\xA6\x8A");

  screen.startButton->Press();
  menu.RunUntilScene("Town");
  ASSERT_EQ(menu.game->runtime().activeSceneName(), "Town");
  const Data::Hero& hero = menu.data().dungeon().hero();
  EXPECT_EQ(hero.title, "Лиса\xF0\x9F\xA6\x8A");
  EXPECT_EQ(hero.skin, chosen);
  EXPECT_EQ(hero.location.level, Data::Hero::Location::TOWN);
  // Ten further frames give the town time to turn the hero away, which it must not do.
  menu.Run(10);
  EXPECT_EQ(menu.game->runtime().activeSceneName(), "Town") << "the town keeps the new hero";
}

TEST(MainMenu, ChangingTheBodyTypeResetsTheLookAndClosingShowsTheStoredHeroAgain) {
  Menu menu;
  menu.Open();
  menu.main().newGameButton->Press();
  menu.Run(20);
  UIHeroCustomizationScreen& screen = menu.customization();
  // Two choices are moved off their defaults first, so that the reset has something to undo.
  screen.face.nextButton->Press();
  screen.bodyColor.nextButton->Press();
  screen.SelectGender(1);
  const HeroPreviewController* preview = menu.controller().heroController.Get();
  ASSERT_NE(preview, nullptr);
  // The look has to equal the default of body type 1 as a whole, so the face and body colour
  // chosen above are both gone.
  EXPECT_EQ(screen.skin(), preview->GetDefaultSkinData(1));
  EXPECT_TRUE(screen.face.prevButton->disable()) << "the first face again";
  // The controller's B closes the screen as the back key.
  menu.game->input().SetGamepadConnected(true);
  menu.game->input().SetGamepadButton(GamepadButton::East, true);
  menu.Run(1);
  menu.game->input().SetGamepadButton(GamepadButton::East, false);
  menu.Run(20);
  EXPECT_FALSE(menu.Shown(screen));
  EXPECT_TRUE(menu.Shown(menu.main()));
}

TEST(MainMenu, ContinueGoesWhereTheStoredGameIs) {
  struct Case {
    const char* name;
    Data::Dungeon::Stage stage;
    int level;
    const char* scene;
  };
  const Case cases[] = {
      {"in the town", Data::Dungeon::Stage::InProgress, Data::Hero::Location::TOWN, "Town"},
      {"completed", Data::Dungeon::Stage::Completed, Data::Hero::Location::TOWN, "Credits"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Menu menu;
    // Both heroes stand in the town, so it is the stage alone that decides between "Town" and
    // "Credits".
    StoreGame(menu.store, c.stage, 14, c.level);
    menu.Open();
    ASSERT_TRUE(menu.main().continueButton->node().activeSelf()) << "a completed game is continued to its final screen";
    menu.main().continueButton->Press();
    menu.RunUntilScene(c.scene);
    EXPECT_EQ(menu.game->runtime().activeSceneName(), c.scene);
  }
}

TEST(MainMenu, ACompletedGamesSaveShowsItsFinalScreenAndLeadsBackToTheMenu) {
  Menu menu;
  StoreGame(menu.store, Data::Dungeon::Stage::Completed, 14);
  menu.Open();
  // A completed game asks nothing before a new one.
  menu.main().newGameButton->Press();
  menu.Run(20);
  EXPECT_FALSE(menu.Shown(menu.dialog()));
  // Closing the customisation leaves the completed game in place, so Continue can still lead to
  // its final screen.
  menu.customization().Close();
  menu.Run(20);

  menu.main().continueButton->Press();
  menu.RunUntilScene("Credits");
  ASSERT_EQ(menu.game->runtime().activeSceneName(), "Credits");
  menu.Run(2);
  UIFinalScreen* final = menu.Find<UIFinalScreen>();
  ASSERT_NE(final, nullptr);
  EXPECT_TRUE(final->show());
  EXPECT_EQ(final->timeField->value(), "1:02");
  EXPECT_EQ(final->killsField->value(), "120");
  EXPECT_EQ(final->chestsField->value(), "9");
  EXPECT_EQ(final->roomsField->value(), "40");
  EXPECT_EQ(final->trapsField->value(), "6");
  EXPECT_EQ(final->scoreField->value(), "320");
  EXPECT_FALSE(final->buttonEnabled()) << "locked for its first seconds";
  // A press on the locked button must be lost, not kept for later: the scene is still the same 60
  // frames on.
  final->button->Press();
  menu.Run(60);
  EXPECT_EQ(menu.game->runtime().activeSceneName(), "Credits");
  // With the 2 and 60 frames before, 212 have passed since the scene came up, about three and a
  // half seconds, and the lock must be off by then.
  menu.Run(150);
  ASSERT_TRUE(final->buttonEnabled());
  final->button->Press();
  menu.RunUntilScene("Menu");
  EXPECT_EQ(menu.game->runtime().activeSceneName(), "Menu");
  menu.Run(3);
  // The runtime is the same one, so coming back to the menu does not count as a launch.
  EXPECT_FALSE(menu.controller().isFreshLaunch()) << "back in the same run";
}

TEST(MainMenu, TheBackdropFollowsTheDeepestFloor) {
  struct Case {
    int maxLevel;
    int levelIndex;
  };
  // The backdrop shown has the highest index of 0, 5 and 10 that is not above maxLevel. The cases
  // sit on the edges: 4 still gives 0, 5 gives 5, 7 stays at 5, and 14 gives 10.
  for (const Case c : {Case{0, 0}, Case{4, 0}, Case{5, 5}, Case{7, 5}, Case{10, 10}, Case{14, 10}}) {
    SCOPED_TRACE(c.maxLevel);
    Menu menu;
    StoreGame(menu.store, Data::Dungeon::Stage::InProgress, c.maxLevel);
    menu.Open();
    const MenuBackdrop* shown = menu.controller().backdrop();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->levelIndex, c.levelIndex);
    std::vector<MenuBackdrop*> all;
    // Inactive nodes have to be included, or only the backdrop on show would be found.
    menu.game->scene().FindComponents<MenuBackdrop>(all, true);
    ASSERT_EQ(all.size(), 3u) << "one per depth band";
    // Checks both ways at once: the chosen backdrop is active and the other two are not.
    for (const MenuBackdrop* backdrop : all) EXPECT_EQ(backdrop->node().activeSelf(), backdrop == shown);
  }
}

TEST(MainMenu, TheRatingPromptComesOnceOnAFreshLaunchAndNeverAfterAnAnswer) {
  Menu menu;
  StoreGame(menu.store, Data::Dungeon::Stage::InProgress, 6);
  menu.Open(true, "https://lanternfall.example/game");
  ASSERT_TRUE(menu.Shown(menu.dialog()));
  // Declining counts as an answer, just as agreeing would.
  menu.dialog().cancelButton->Press();
  menu.Run(20);
  EXPECT_FALSE(menu.Shown(menu.dialog()));
  EXPECT_TRUE(RateGameController::completed(menu.store)) << "declining stops it for good";
  EXPECT_TRUE(menu.desktop.opened.empty());
  // A second launch over the same store, with the same link and opener, so only the stored answer
  // can keep the prompt away.
  menu.Open(true, "https://lanternfall.example/game");
  EXPECT_FALSE(menu.Shown(menu.dialog()));
}

TEST(MainMenu, TheBackKeyAsksToExitAndNoKeepsTheMenu) {
  Menu menu;
  menu.Open();
  menu.Run(20);  // the back key waits for the screen's appearing to end
  menu.game->input().SetKey(Key::Escape, true);
  menu.Run(1);
  menu.game->input().SetKey(Key::Escape, false);
  menu.Run(20);
  ASSERT_TRUE(menu.Shown(menu.dialog()));
  // The same key means something else now: with the dialog open it answers the question instead of
  // asking it.
  menu.game->input().SetKey(Key::Escape, true);
  menu.Run(1);
  menu.game->input().SetKey(Key::Escape, false);
  menu.Run(20);
  EXPECT_FALSE(menu.Shown(menu.dialog())) << "the back key answers no";
  EXPECT_FALSE(menu.game->runtime().quitRequested());
  // The exit button leads to the same question as the back key.
  menu.main().exitButton->Press();
  menu.Run(20);
  menu.dialog().confirmButton->Press();
  // Checked without running another frame, so the request has to be made by the press itself.
  EXPECT_TRUE(menu.game->runtime().quitRequested());
}

}  // namespace
}  // namespace lf
