// The cutscene letterbox.
#include "ui/modal/UICutsceneScreen.h"

#include <utility>

#include "platform/scene/Runtime.h"
#include "platform/ui/UiText.h"
#include "ui/framework/UIConfigReading.h"
#include "ui/framework/UINavigationController.h"

namespace lf {

// Sets the title and pushes the screen unless it is already stacked; the timed Show first stores a
// callback and a deadline, which Update checks.
void UICutsceneScreen::Show(const std::string& text) {
  if (UiText* title = titleView.Get()) title->text = text;
  if (const UINavigationController* stack = navigation(); stack && stack->Contains(*this)) return;
  UICanvasController::Show();
}

void UICutsceneScreen::Show(const std::string& text, float time, std::function<void()> callback) {
  callback_ = std::move(callback);
  // Shown at 10 with a time of 3, the first Update at 13 or later calls back.
  callAt_ = runtime().time().unscaledTime + time;
  Show(text);
}

void UICutsceneScreen::Update(float deltaTime) {
  UICanvasController::Update(deltaTime);
  if (!callAt_ || runtime().time().unscaledTime < *callAt_) return;
  // Deadline and callback are both cleared before the call, so the callback can start another
  // timed Show without wiping it.
  callAt_.reset();
  if (std::function<void()> call = std::exchange(callback_, {})) call();
}

void UICutsceneScreen::Configure(const ComponentConfig& config) {
  UICanvasController::Configure(config);
  ReadComponentReference(config, "titleView", titleView, "text");
}

}  // namespace lf
