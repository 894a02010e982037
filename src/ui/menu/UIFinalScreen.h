// The final screen of a completed game: the play time, the counts of kills, chests, rooms and
// traps, and the score; its button (locked for enableDelay seconds so that a tap meant for the
// last fight does not skip it) leads back to the menu through its owner, the final controller.
#pragma once

#include <string>

#include "platform/events/Event.h"
#include "platform/scene/Weak.h"
#include "ui/framework/UICanvasController.h"

namespace lf {

class UiText;
class UIActionButton;
class UIParamField;

class UIFinalScreen : public UICanvasController {
 public:
  static constexpr const char* TITLE_TAG = "final.title";
  static constexpr const char* DESCRIPTION_TAG = "final.description";
  static constexpr const char* BUTTON_TAG = "final.button";
  static constexpr const char* TIME_TAG = "final.time";
  static constexpr const char* KILLS_TAG = "final.kills";
  static constexpr const char* CHESTS_TAG = "final.chests";
  static constexpr const char* ROOMS_TAG = "final.rooms";
  static constexpr const char* TRAPS_TAG = "final.traps";
  static constexpr const char* SCORE_TAG = "final.score";

  struct Statistics {
    float time = 0.0f;  // seconds of play
    int kills = 0;
    int chests = 0;
    int rooms = 0;
    int traps = 0;
    int score = 0;
  };

  Event<UIFinalScreen&> onButtonClicked;

  Weak<UIActionButton> button;
  std::string buttonClip;
  Weak<UiText> titleLabel;
  Weak<UiText> descriptionLabel;
  Weak<UIParamField> timeField;
  Weak<UIParamField> killsField;
  Weak<UIParamField> chestsField;
  Weak<UIParamField> roomsField;
  Weak<UIParamField> trapsField;
  Weak<UIParamField> scoreField;
  float enableDelay = 3.0f;  // seconds of unscaled time

  // Whole hours and two-digit minutes of the remaining hour: 3725 s is "1:02", 59 s is "0:00".
  // A negative or non-finite time shows as "0:00".
  static std::string FormatTime(float seconds);

  // Fills the fields, locks the button for enableDelay seconds, then shows the screen.
  void Show(const Statistics& statistics);
  bool buttonEnabled() const;

  // "button", "titleLabel", "descriptionLabel", "timeField", "killsField", "chestsField",
  // "roomsField", "trapsField", "scoreField" (nodes), "buttonClip", "enableDelay", and the screen
  // fields.
  void Configure(const ComponentConfig& config) override;
  void OnLanguageChanged() override { Localize(); }

 protected:
  void Awake() override;
  void Update(float deltaTime) override;
  // The back key presses the button once it is unlocked.
  bool handleEscapeButton() const override { return buttonEnabled(); }
  void OnEscapeButton() override { Press(); }

 private:
  void Localize() const;
  void Press();
  void SetButtonEnabled(bool value) const;

  float lockTimer_ = 0.0f;
};

}  // namespace lf
