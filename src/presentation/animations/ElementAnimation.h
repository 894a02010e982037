// Small scripted animations of room elements (doors, gates, levers, platforms, portals): played with
// a completion callback, they run on their own from frame to frame and call back when they end.
// Callers always wait for that callback before acting.
#pragma once

#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class ComponentRegistry;

class ElementAnimation : public Component {
 public:
  using Callback = std::function<void()>;

  bool isPlaying() const { return isPlaying_; }

  // Remembers callback (may be empty) and starts playing.
  virtual void Play(Callback callback);
  void Play() { Play(Callback()); }
  // Stops playing, then calls the remembered callback (which stays remembered).
  virtual void Finish();

 protected:
  bool isPlaying_ = false;

 private:
  Callback callback_;
};

// A timed pause: finishes `time` seconds after Play, for elements that show nothing.
class EmptyAnimation : public ElementAnimation {
 public:
  float time = 1.0f;

  void Play(Callback callback) override;
  using ElementAnimation::Play;
  void Configure(const ComponentConfig& config) override;

 protected:
  void Update(float deltaTime) override;

 private:
  float remaining_ = 0.0f;
};

class RotateAnimation;

// Two halves of a door: the door is done when the left half is. Its own isPlaying is never set.
class DoubleDoorAnimation : public ElementAnimation {
 public:
  Weak<RotateAnimation> leftPart;
  Weak<RotateAnimation> rightPart;

  void Play(Callback callback) override;
  using ElementAnimation::Play;
  void Configure(const ComponentConfig& config) override;
};

// "EmptyAnimation", "RotateAnimation", "MovementAnimation", "StageMovementAnimation",
// "MovingAnimation", "MaterialColorAnimation", "DoubleDoorAnimation".
void RegisterElementAnimationComponents(ComponentRegistry& registry);

}  // namespace lf
