// The driver of the "Menu" scene: acquires the save tree, shows the hero of the stored game (or a
// new default hero) in the preview over a backdrop that reflects how deep that hero has been, and
// answers the menu's buttons: a new game through the hero customisation (asking first when a game
// is in progress), continue (into the town or the floor of the stored game, or to the final screen
// of a completed one), more games and the rating prompt through the store links, settings, exit.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/data/Data.h"
#include "game/menu/RateGameController.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class AppStoreController;
class ComponentRegistry;
class GameResources;
class HeroPreviewController;
class LightComponent;
class MenuBackdrop;
class SettingsController;
class UIConfirmDialog;
class UIFadeScreen;
class UIHeroCustomizationScreen;
class UIMainScreen;

class MainMenuController : public Component {
 public:
  static constexpr const char* NEW_GAME_TITLE_TAG = "newgame.title";
  static constexpr const char* NEW_GAME_TEXT_TAG = "newgame.description";
  static constexpr const char* QUIT_TITLE_TAG = "quitgame.title";
  static constexpr const char* QUIT_TEXT_TAG = "quitgame.description";
  static constexpr const char* RATE_TITLE_TAG = "rategame.title";
  static constexpr const char* RATE_TEXT_TAG = "rategame.description";
  static constexpr const char* YES_TAG = "yes";
  static constexpr const char* NO_TAG = "no";
  // The name of a hero whose player typed none.
  static constexpr const char* DEFAULT_TITLE_TAG = "skin.title";
  // The command line's "--open customization|random|settings": that screen opens at the start
  // (random: the customisation with a random look), once per run.
  static constexpr const char* OPEN_OPTION = "--open";

  // Every reference defaults to the scene's one of its type.
  Weak<HeroPreviewController> heroController;
  Weak<UIMainScreen> mainScreen;
  Weak<UIHeroCustomizationScreen> createCharacter;
  Weak<UIFadeScreen> fadeScreen;
  Weak<UIConfirmDialog> confirmDialog;
  Weak<AppStoreController> appStoreController;
  Weak<LightComponent> ambientLightSource;  // default: the light on the scene's node named ambientLightName
  std::string ambientLightName = "Ambient";
  RateGameController rateGameController;
  std::string mainTheme = "ThemeMenu";

  // The stored game has a hero and is not completed.
  bool gameInProgress() const;
  // The stored game has a hero (in progress or completed): continue is offered.
  bool canContinue() const;
  bool isFreshLaunch() const { return isFreshLaunch_; }
  // The hero shown when no customisation is open.
  const Data::Hero& previewHero() const { return previewHero_; }
  // The backdrop shown, or nullptr.
  MenuBackdrop* backdrop() const { return backdrop_.Get(); }

  // The buttons' reactions (public so that tests and the screens' events share one path).
  void OnNewGame();
  void OnContinue();
  void OnMoreGames();
  void OnSettings();
  void OnExit();
  // Starts a new game in slot 0 with this look and the name cleaned (the default name when none
  // is left), and loads the town behind the fade.
  void StartNewGame(const Data::Hero::Skin& skin, const std::string& title);

  // "ambientLight" (a node name), "mainTheme", "rateDungeonLevel". The scene driver's references
  // are the scene's objects of their types.
  void Configure(const ComponentConfig& config) override;

 protected:
  void Start() override;

 private:
  void FindReferences();
  void AcquireData();
  // A hero made by the hero configuration for the town with this look; a bare record when the
  // configuration or the item catalogue cannot be read.
  Data::Hero MakeHero(const Data::Hero::Skin& skin) const;
  void ShowPreviewHero();
  void ChooseBackdrop();
  void WireScreens();
  void ShowCustomization();
  void AskForRating();
  void OpenFromCommandLine();
  // The screens' labels (they also follow the language by themselves) and the notice line.
  void Localize();
  // The line under the menu's buttons: why the stored game was set aside, or "".
  std::string NoticeText() const;
  // The preview's gesture, the fade, then `then` (at once without a fade screen).
  void Leave(std::function<void()> then);

  Weak<GameResources> resources_;
  Weak<MenuBackdrop> backdrop_;
  Weak<SettingsController> settings_;
  Data::Hero previewHero_;
  bool isFreshLaunch_ = false;
  bool leaving_ = false;
};

// "MainMenuController", "MenuBackdrop", "AppStoreController".
void RegisterMenuComponents(ComponentRegistry& registry);

}  // namespace lf
