// The play / complete / stop cycle shared by the screen animations.
#include "ui/framework/UIAnimation.h"

#include <utility>

#include "platform/scene/Runtime.h"

namespace lf {

void UIAnimation::Play(std::function<void()> onComplete) {
  isPlaying_ = true;
  callback = std::move(onComplete);
}

void UIAnimation::Complete() {
  isPlaying_ = false;
  if (callback) {
    // Forgotten before it runs: the callback may play this animation again.
    std::function<void()> call = std::exchange(callback, {});
    call();
  }
}

void UIAnimation::Stop() {
  isPlaying_ = false;
  callback = {};
}

void UIAnimation::Update(float /*deltaTime*/) {
  // Screens animate while the game is paused: the frame's unscaled time, not the scaled delta.
  if (isPlaying_) Tick(runtime().time().unscaledDeltaTime);
}

}  // namespace lf
