// The driver of the "Menu" scene.
#include "game/menu/MainMenuController.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/localization/Localizator.h"
#include "core/save/GameResources.h"
#include "core/scenes/Game.h"
#include "game/menu/AppStoreController.h"
#include "game/menu/MenuBackdrop.h"
#include "game/settings/SettingsController.h"
#include "game/statistics/PlayerSocialController.h"
#include "hero/appearance/HeroPreviewController.h"
#include "hero/stats/HeroDataConfig.h"
#include "items/catalogue/ItemsResources.h"
#include "loot/world/WorldItems.h"
#include "platform/log/Log.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "presentation/sound/SoundManager.h"
#include "ui/menu/HeroTitle.h"
#include "ui/menu/UIHeroCustomizationScreen.h"
#include "ui/menu/UIMainScreen.h"
#include "ui/modal/UIConfirmDialog.h"
#include "ui/modal/UIFadeScreen.h"

namespace lf {

namespace {

// Fills only an empty reference, so one assigned before Start wins over the search. The result may
// still be empty, which is why users of these references test Get() first.
template <typename T>
void FindDefault(Runtime& runtime, Weak<T>& reference) {
  if (!reference) reference = runtime.FindComponent<T>(true);
}

}  // namespace

// The order matters. The references and the save data must be there before the preview hero is
// chosen, and the backdrop is picked from that hero's progress. The screens are wired before
// OpenFromCommandLine, so a customisation opened from there already has its onShowed handler,
// which shows the preview.
void MainMenuController::Start() {
  if (SoundManager* sound = SoundManager::Find(runtime())) sound->SetBackgroundTheme(mainTheme, true);
  FindReferences();
  AcquireData();
  ShowPreviewHero();
  WireScreens();
  ChooseBackdrop();
  if (!PlayerSocialController::Find(runtime())) PlayerSocialController::Load(runtime());
  if (UIMainScreen* screen = mainScreen.Get()) {
    const AppStoreController* store = appStoreController.Get();
    // The "more games" entry needs both a store component and a link that can be opened here.
    screen->Show(canContinue(), store && store->canOpenMoreGames());
    screen->SetNotice(NoticeText());
  }
  AskForRating();
  OpenFromCommandLine();
}

// Opens the requested screen through the same methods as the buttons, then leaves no trace of the
// option in the run's settings. An unknown name is logged and also used up.
void MainMenuController::OpenFromCommandLine() {
  std::vector<std::string>& options = runtime().settings().sceneOptions;
  const std::optional<std::string> screen = runtime().settings().SceneOption(OPEN_OPTION);
  if (!screen) return;
  // Once per run: a later menu (after a game) opens as usual.
  for (std::size_t i = 0; i + 1 < options.size(); ++i) {
    // Removes the option together with its value: {"--open", "settings", "x"} becomes {"x"}. The
    // loop stops one short of the end so that a value always follows, and screen is a copy that
    // outlives the erase.
    if (options[i] == OPEN_OPTION) {
      options.erase(options.begin() + static_cast<std::ptrdiff_t>(i),
                    options.begin() + static_cast<std::ptrdiff_t>(i) + 2);
      break;
    }
  }
  if (*screen == "settings") {
    OnSettings();
  } else if (*screen == "customization" || *screen == "random") {
    ShowCustomization();
    if (UIHeroCustomizationScreen* customization = createCharacter.Get(); customization && *screen == "random") {
      customization->Randomize();
    }
  } else {
    Log::Info("Unknown menu screen " + *screen);
  }
}

void MainMenuController::FindReferences() {
  Runtime& r = runtime();
  FindDefault(r, heroController);
  FindDefault(r, mainScreen);
  FindDefault(r, createCharacter);
  FindDefault(r, fadeScreen);
  FindDefault(r, confirmDialog);
  FindDefault(r, appStoreController);
  settings_ = r.FindComponent<SettingsController>(true);
  // A light that was set directly is kept. A missing node leaves the reference empty, and
  // ChooseBackdrop then skips the colour.
  if (!ambientLightSource) {
    if (Node* light = r.scene().FindNode(ambientLightName)) ambientLightSource = light->GetComponent<LightComponent>();
  }
}

// Find must run before Acquire, because it records whether a holder existed before this menu asked
// for one. AskForRating depends on that answer.
void MainMenuController::AcquireData() {
  // No holder yet: this menu is the first scene of the run after boot.
  isFreshLaunch_ = GameResources::Find(runtime()) == nullptr;
  resources_ = GameResources::Acquire(runtime());
}

// A true result also guarantees that resources_ is set, which gameInProgress and ShowPreviewHero
// rely on when they use the pointer without another test.
bool MainMenuController::canContinue() const {
  const GameResources* resources = resources_.Get();
  return resources && !resources->data.dungeon().heroes.empty();
}

bool MainMenuController::gameInProgress() const {
  const GameResources* resources = resources_.Get();
  // canContinue comes first: the short circuit keeps a null holder from being dereferenced.
  return canContinue() && resources->data.dungeon().stage != Data::Dungeon::Stage::Completed;
}

// Used for the default preview and for a real new game. Reading errors are logged but do not stop
// it: without the configuration or the catalogue it falls back to a record with just the skin and
// the town as location.
Data::Hero MainMenuController::MakeHero(const Data::Hero::Skin& skin) const {
  WorldItems* items = WorldItems::Find(runtime());
  const ItemsResources* catalogue = items ? items->catalogue() : nullptr;
  JsonErrors errors;
  const std::shared_ptr<const HeroDataConfig> config =
      runtime().resources().Load<HeroDataConfig>(HeroDataConfig::PATH, errors);
  for (const JsonError& error : errors.all()) Log::Error(error.ToString());
  if (config && catalogue) return config->CreateInTown(catalogue->config(), skin);
  Log::Error("A new hero cannot be made from the hero configuration: a bare record is used");
  Data::Hero hero;
  hero.skin = skin;
  // OnContinue compares the level with this same constant to choose the town, so the fallback hero
  // must carry it too.
  hero.location.level = Data::Hero::Location::TOWN;
  return hero;
}

void MainMenuController::ShowPreviewHero() {
  const GameResources* resources = resources_.Get();
  if (canContinue()) {
    // previewHero_ is a separate record, so it can be given to the preview again after the
    // customisation closes.
    previewHero_ = resources->data.dungeon().hero();
  } else {
    const HeroPreviewController* preview = heroController.Get();
    previewHero_ = MakeHero(preview ? preview->GetDefaultSkinData(0) : Data::Hero::Skin{});
  }
  if (HeroPreviewController* preview = heroController.Get()) preview->Init(previewHero_);
}

// Leaves at most one backdrop active. With levels 0, 5 and 10 and a hero whose maxDungeonLevel is
// 7, the backdrop of level 5 is switched on and the others off.
void MainMenuController::ChooseBackdrop() {
  std::vector<MenuBackdrop*> backdrops;
  runtime().scene().FindComponents<MenuBackdrop>(backdrops, true);
  // MenuBackdrop::Choose expects increasing levels. The stable sort keeps equal levels in the
  // order they were found, and Choose then takes the last of them.
  std::stable_sort(backdrops.begin(), backdrops.end(),
                   [](const MenuBackdrop* a, const MenuBackdrop* b) { return a->levelIndex < b->levelIndex; });
  std::vector<int> levels;
  for (const MenuBackdrop* backdrop : backdrops) levels.push_back(backdrop->levelIndex);
  const std::optional<std::size_t> chosen = MenuBackdrop::Choose(levels, previewHero_.progress.maxDungeonLevel);
  // Visits every backdrop, so those active in the scene beforehand are switched off too. When
  // nothing applies all go dark and the light keeps its colour.
  for (std::size_t i = 0; i < backdrops.size(); ++i) backdrops[i]->node().SetActive(chosen && *chosen == i);
  if (!chosen) return;
  backdrop_ = backdrops[*chosen];
  if (LightComponent* light = ambientLightSource.Get()) light->color = backdrops[*chosen]->ambientColor;
}

// Connects the screens' events to the public reactions. The handlers look up the weak references
// when they run, so a component that has gone by then is skipped.
void MainMenuController::WireScreens() {
  if (UIMainScreen* screen = mainScreen.Get()) {
    Track(screen->onNewGameClicked.Subscribe([this](UIMainScreen&) { OnNewGame(); }));
    Track(screen->onContinueGameClicked.Subscribe([this](UIMainScreen&) { OnContinue(); }));
    Track(screen->onMoreGamesClicked.Subscribe([this](UIMainScreen&) { OnMoreGames(); }));
    Track(screen->onSettingsClicked.Subscribe([this](UIMainScreen&) { OnSettings(); }));
    Track(screen->onExitClicked.Subscribe([this](UIMainScreen&) { OnExit(); }));
  }
  if (UIHeroCustomizationScreen* screen = createCharacter.Get()) {
    Track(screen->onShowed.Subscribe([this](UICanvasController&) {
      if (HeroPreviewController* preview = heroController.Get()) preview->Show();
    }));
    Track(screen->onClosed.Subscribe([this](UICanvasController&) {
      if (HeroPreviewController* preview = heroController.Get()) {
        // Restores the menu's own hero, so a look tried in the customisation does not remain in
        // the preview.
        preview->Init(previewHero_);
        preview->Hide();
      }
    }));
    Track(screen->onConfirm.Subscribe(
        [this](const Data::Hero::Skin& skin, const std::string& title) { StartNewGame(skin, title); }));
  }
  if (SettingsController* settings = settings_.Get()) {
    Track(settings->onLanguageChanged.Subscribe([this](SettingsController&) { Localize(); }));
  }
}

// Runs on a language change. The notice is stored on the screen as finished text, so it has to be
// looked up again in the new language.
void MainMenuController::Localize() {
  if (UIMainScreen* screen = mainScreen.Get()) {
    screen->Localize();
    screen->SetNotice(NoticeText());
  }
  if (UIHeroCustomizationScreen* screen = createCharacter.Get()) screen->Localize();
}

std::string MainMenuController::NoticeText() const {
  const GameResources* resources = resources_.Get();
  return resources && resources->setAside() ? Localizator::GetTextByTag(runtime(), GameResources::UNREADABLE_TAG)
                                            : std::string();
}

// Needs both the screen and the preview it works on; without either, the request does nothing.
void MainMenuController::ShowCustomization() {
  UIHeroCustomizationScreen* screen = createCharacter.Get();
  HeroPreviewController* preview = heroController.Get();
  if (!screen || !preview) return;
  screen->Show(*preview);
}

// Asks for confirmation only when a game in progress would be replaced. A completed game, or a
// scene without a confirm dialog, goes straight to the customisation. Nothing is replaced yet:
// that happens in StartNewGame.
void MainMenuController::OnNewGame() {
  if (leaving_) return;
  UIConfirmDialog* dialog = confirmDialog.Get();
  if (!gameInProgress() || !dialog) {
    ShowCustomization();
    return;
  }
  dialog->ShowWithLocalization(
      NEW_GAME_TITLE_TAG, NEW_GAME_TEXT_TAG,
      [this](bool yes) {
        // Closed on either answer, and before the customisation opens.
        if (UIConfirmDialog* open = confirmDialog.Get()) open->Close();
        if (yes) ShowCustomization();
      },
      YES_TAG, NO_TAG);
}

// The way out to another scene for OnContinue and StartNewGame. leaving_ is set first and never
// cleared in this class, so further clicks on new game, continue or exit, or a second confirm, are
// ignored while the fade runs.
void MainMenuController::Leave(std::function<void()> then) {
  leaving_ = true;
  if (HeroPreviewController* preview = heroController.Get()) preview->Select();
  if (UIFadeScreen* fade = fadeScreen.Get()) {
    // The action is handed to the fade screen instead of being called here, so callers must not
    // count on it having run when Leave returns.
    fade->Show(std::move(then));
  } else {
    then();
  }
}

// The destination is read inside the action, after the holder has been looked up again, not at the
// click.
void MainMenuController::OnContinue() {
  if (leaving_ || !canContinue()) return;
  Leave([this] {
    GameResources* resources = resources_.Get();
    if (!resources) return;
    const Data::Dungeon& dungeon = resources->data.dungeon();
    // Tested before the location, so a completed game goes to the credits wherever its hero
    // stands.
    if (dungeon.stage == Data::Dungeon::Stage::Completed) {
      SceneLoader::LoadCredits(runtime());
    } else if (dungeon.hero().location.level == Data::Hero::Location::TOWN) {
      SceneLoader::LoadTown(runtime());
    } else {
      SceneLoader::LoadDungeon(runtime());
    }
  });
}

// Builds the hero at once but replaces the stored game only inside the action given to Leave, so
// the old data stays in place until then.
void MainMenuController::StartNewGame(const Data::Hero::Skin& skin, const std::string& title) {
  if (leaving_) return;
  Data::Hero hero = MakeHero(skin);
  hero.skin = skin;
  hero.title = HeroTitle::OrDefault(title, Localizator::GetTextByTag(runtime(), DEFAULT_TITLE_TAG));
  if (HeroPreviewController* preview = heroController.Get()) preview->Hide();
  // The lambda is mutable because the captured hero is moved out below; in a const lambda that
  // move would become a copy.
  Leave([this, hero = std::move(hero)]() mutable {
    GameResources* resources = resources_.Get();
    if (!resources) return;
    // The game it replaces stays readable under a backup key until the next save overwrites it.
    resources->KeepStoredCopy("a new game was started");
    // Must follow KeepStoredCopy, since this call replaces the game that the copy is meant to
    // preserve.
    resources->data.StartGame(std::move(hero), 0, Data::Dungeon::LEVELS_COUNT);
    SceneLoader::LoadTown(runtime());
  });
}

void MainMenuController::OnMoreGames() {
  if (AppStoreController* store = appStoreController.Get()) store->OpenMoreGames();
}

void MainMenuController::OnSettings() {
  if (SettingsController* settings = settings_.Get()) settings->ShowSettings();
}

// Quits at once when there is no dialog to ask with.
void MainMenuController::OnExit() {
  if (leaving_) return;
  UIConfirmDialog* dialog = confirmDialog.Get();
  if (!dialog) {
    runtime().Quit();
    return;
  }
  dialog->ShowWithLocalization(
      QUIT_TITLE_TAG, QUIT_TEXT_TAG,
      [this](bool yes) {
        if (yes) {
          runtime().Quit();
          return;
        }
        if (UIConfirmDialog* open = confirmDialog.Get()) open->Close();
      },
      YES_TAG, NO_TAG);
}

// Asks only on the first menu of the run, only while the prompt is not marked completed, and only
// when the stored game meets rateGameController's condition. The rating is stored apart from the
// game data, in the runtime's store.
void MainMenuController::AskForRating() {
  UIConfirmDialog* dialog = confirmDialog.Get();
  AppStoreController* store = appStoreController.Get();
  const GameResources* resources = resources_.Get();
  // The prompt leads to the game's page: without one to open here there is nothing to ask.
  if (!isFreshLaunch_ || !dialog || !store || !store->canOpenApp() || !resources) return;
  if (RateGameController::completed(runtime().store())) return;
  if (!rateGameController.CheckCondition(&resources->data.dungeon())) return;
  dialog->ShowWithLocalization(
      RATE_TITLE_TAG, RATE_TEXT_TAG,
      [this](bool yes) {
        // Marked before the answer is looked at, so "no" counts as well and the question does not
        // return on the next launch.
        RateGameController::SetCompleted(runtime().store());
        if (yes) {
          if (AppStoreController* links = appStoreController.Get()) links->OpenApp();
        }
        if (UIConfirmDialog* open = confirmDialog.Get()) open->Close();
      },
      YES_TAG, NO_TAG);
}

void MainMenuController::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  // Takes effect only if read before Start, where FindReferences searches for the light by this
  // name.
  ambientLightName = f.String("ambientLight", ambientLightName);
  mainTheme = f.String("mainTheme", mainTheme);
  rateGameController.dungeonLevel = f.Int("rateDungeonLevel", rateGameController.dungeonLevel);
}

void RegisterMenuComponents(ComponentRegistry& registry) {
  registry.Register<MainMenuController>("MainMenuController");
  registry.Register<MenuBackdrop>("MenuBackdrop");
  registry.Register<AppStoreController>("AppStoreController");
}

}  // namespace lf
