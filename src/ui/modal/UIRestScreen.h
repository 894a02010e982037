// The rest screen: the hero sleeps while the rest theme plays once; when it has played out, the
// earlier music comes back and the owner's callback runs (the player controller restores the hero
// and closes the screen).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ui/framework/UICanvasController.h"

namespace lf {

class UiText;

class UIRestScreen : public UICanvasController {
 public:
  static constexpr const char* TITLE_TAG = "rest.title";

  std::string restClip = "ThemeRest";
  float fallbackTime = 4.0f;  // seconds of rest when the clip cannot be timed (no sound manager)
  Weak<UiText> titleText;

  // Remembers the callback (run once, when the rest is over) and pushes the screen.
  void Show(std::function<void()> callback);
  // Whether a rest is running (the appear animation has finished and the clip plays).
  bool resting() const { return finishAt_.has_value(); }

  // "restClip", "fallbackTime", "titleText", and the screen fields.
  void Configure(const ComponentConfig& config) override;

 protected:
  // Plays the appear animation, then rests; shown at once.
  void Appear() override;
  void Update(float deltaTime) override;

 private:
  void StartResting();
  void Finish();

  std::function<void()> callback_;
  std::optional<float> finishAt_;  // unscaled time the rest ends at
};

}  // namespace lf
