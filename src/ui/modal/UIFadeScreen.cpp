// The fade screen.
#include "ui/modal/UIFadeScreen.h"

#include <utility>

#include "ui/framework/UIAnimation.h"

namespace lf {

// Stores the callback, then pushes the screen; Appear plays the fade-in and CallBack runs the
// callback once when it ends.
void UIFadeScreen::Show(std::function<void()> callback) {
  callback_ = std::move(callback);
  UICanvasController::Show();
}

void UIFadeScreen::Appear() {
  if (UIAnimation* disappear = disappearAnimation.Get(); disappear && disappear->isPlaying()) disappear->Stop();
  Weak<UIFadeScreen> self(this);
  if (UIAnimation* animation = appearAnimation.Get()) {
    animation->Play([self] {
      if (UIFadeScreen* screen = self.Get()) screen->CallBack();
    });
  } else {
    CallBack();
  }
  SetShow(true);
}

void UIFadeScreen::CallBack() {
  // Emptied before the call, so a callback that calls Show again keeps its new one.
  if (std::function<void()> call = std::exchange(callback_, {})) call();
}

}  // namespace lf
