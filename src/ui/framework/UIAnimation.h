// Base of the screens' appear and disappear animations. Every animation counts unscaled time, so
// screens animate while the game is paused (time scale 0).
#pragma once

#include <functional>

#include "platform/scene/Component.h"

namespace lf {

class UIAnimation : public Component {
 public:
  bool isPlaying() const { return isPlaying_; }

  // Starts the animation; callback runs once when it completes (not when it is stopped).
  virtual void Play(std::function<void()> callback = {});
  // Ends it: not playing, then the remembered callback is called and forgotten.
  virtual void Complete();
  // Ends it without the callback.
  virtual void Stop();

 protected:
  // Every frame while playing, with the frame's unscaled delta time.
  virtual void Tick(float /*unscaledDeltaTime*/) {}
  void Update(float deltaTime) override;

  std::function<void()> callback;

 private:
  bool isPlaying_ = false;
};

}  // namespace lf
