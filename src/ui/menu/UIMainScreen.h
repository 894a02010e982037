// The main menu's buttons: new game, continue (only with a game to continue), more games (only
// where a store page is configured), settings and exit; the back key asks to exit. The menu
// controller reacts to the events.
#pragma once

#include <string>
#include <vector>

#include "platform/events/Event.h"
#include "platform/scene/Weak.h"
#include "ui/framework/UICanvasController.h"

namespace lf {

class UiText;
class UIActionButton;

class UIMainScreen : public UICanvasController {
 public:
  static constexpr const char* NEW_GAME_TAG = "menu.newgame";
  static constexpr const char* CONTINUE_TAG = "menu.continue";
  static constexpr const char* MORE_GAMES_TAG = "menu.moregames";
  static constexpr const char* SETTINGS_TAG = "menu.settings";
  static constexpr const char* EXIT_TAG = "menu.exit";
  static constexpr const char* NOTICE_TAG = "menu.notice";

  Event<UIMainScreen&> onNewGameClicked;
  Event<UIMainScreen&> onContinueGameClicked;
  Event<UIMainScreen&> onMoreGamesClicked;
  Event<UIMainScreen&> onSettingsClicked;
  Event<UIMainScreen&> onExitClicked;

  Weak<UIActionButton> newGameButton;
  Weak<UIActionButton> continueButton;
  Weak<UIActionButton> moreGamesButton;
  Weak<UIActionButton> settingsButton;
  Weak<UIActionButton> exitButton;
  Weak<UiText> noticeText;  // a line under the buttons (the stored game was unreadable); may be empty
  std::string buttonClip;

  // The continue button's object is active only with enableContinueButton, more games only with
  // enableMoreGames; the shown buttons close up from the top (the panel shrinks by the hidden
  // ones' rows); then the screen is shown.
  void Show(bool enableContinueButton, bool enableMoreGames = true);
  // A line shown under the buttons ("" hides it).
  void SetNotice(const std::string& text);
  // Every label again from its key (the language changed).
  void Localize();
  void OnLanguageChanged() override { Localize(); }

  // "newGameButton", "continueButton", "moreGamesButton", "settingsButton", "exitButton" (action
  // buttons), "noticeText" (text), "buttonClip", and the screen fields.
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  void Start() override;
  // The back key asks to exit, unless the screen is still appearing or disappearing.
  bool handleEscapeButton() const override;
  // With a game to continue, the keys start on continue.
  UICustomButton* firstFocus() const override;
  void OnEscapeButton() override;

 private:
  // The buttons in their order from the top.
  std::vector<UIActionButton*> Buttons() const;
  void CloseUp();

  // The rows' places as laid out in the template, and the panel's height.
  std::vector<float> rows_;
  float panelHeight_ = 0.0f;
};

}  // namespace lf
