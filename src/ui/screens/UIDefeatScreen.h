// The defeat screen: shown when the hero dies, its button unlocks after enableDelay seconds of
// unscaled time; pressing it locks the button, plays the fade and then calls back once (the player
// controller resurrects the hero there).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/scene/Weak.h"
#include "ui/framework/UICanvasController.h"

namespace lf {

class UiText;
class UIActionButton;
class UIAnimation;

class UIDefeatScreen : public UICanvasController {
 public:
  static constexpr const char* TITLE_TAG = "defeat.title";
  static constexpr const char* DESCRIPTION_TAG = "defeat.description";
  static constexpr const char* BUTTON_TAG = "defeat.button";

  Weak<UIAnimation> fadeAnimation;
  Weak<UIActionButton> button;
  Weak<UiText> titleText;
  Weak<UiText> descriptionText;
  float enableDelay = 1.0f;  // seconds of unscaled time
  std::string defeatClip;  // the defeat theme, played once in place of the background theme

  using UICanvasController::Show;
  // Remembers callback, locks the button for enableDelay seconds, then pushes the screen.
  void Show(std::function<void()> callback);
  // The confirmation: lock the button, fade, then the theme before the defeat comes back and the
  // callback runs (once).
  void Confirm();
  bool buttonEnabled() const;

  // "fadeAnimation", "button", "titleText", "descriptionText" (nodes), "enableDelay",
  // "defeatClip", and the screen fields.
  void Configure(const ComponentConfig& config) override;

  // The defeat music instead of the appear event (no onAppear).
  void ViewWillAppear() override;
  void OnLanguageChanged() override { Localize(); }

 protected:
  // The back key confirms, once the button is unlocked.
  bool handleEscapeButton() const override;
  void OnEscapeButton() override;
  void Awake() override;
  void Update(float deltaTime) override;

 private:
  void Finish();
  void Localize() const;

  std::function<void()> callback_;
  std::optional<double> unlockAt_;  // unscaled time at which the locked button unlocks
};

}  // namespace lf
