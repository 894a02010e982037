// The cutscene letterbox: black bars over the top and the bottom of the play and a title, while the
// camera shows something (a boss coming in, a door opening far away). Shown untimed (its owner
// closes it) or for a time, after which its callback runs.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ui/framework/UICanvasController.h"

namespace lf {

class UiText;

class UICutsceneScreen : public UICanvasController {
 public:
  Weak<UiText> titleView;

  // Stays until its owner closes it; nothing pushed twice.
  void Show(const std::string& text);
  void Show(float time, std::function<void()> callback) { Show(std::string(), time, std::move(callback)); }
  // After `time` seconds of unscaled time the callback runs (the screen stays until closed).
  void Show(const std::string& text, float time, std::function<void()> callback);

  // "titleView", and the screen fields.
  void Configure(const ComponentConfig& config) override;

 protected:
  void Update(float deltaTime) override;

 private:
  std::function<void()> callback_;
  std::optional<float> callAt_;
};

}  // namespace lf
