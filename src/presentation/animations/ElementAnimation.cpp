/*
 * Runs room animations that report their end through a callback. Play stores the callback and sets
 * the playing flag, a timed type counts down in Update, and Finish clears the flag before calling
 * back. The double door keeps no state of its own and hands the work to its two halves.
 * Registration ties each animation type to the name it is created by.
 */
#include "presentation/animations/ElementAnimation.h"

#include "platform/scene/ComponentConfig.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "presentation/animations/MaterialColorAnimation.h"
#include "presentation/animations/MovingAnimation.h"
#include "presentation/animations/TransformAnimation.h"

namespace lf {

void ElementAnimation::Play(Callback callback) {
  callback_ = std::move(callback);
  isPlaying_ = true;
}

void ElementAnimation::Finish() {
  isPlaying_ = false;
  // A copy: the callback may play this animation again and replace the remembered one.
  if (Callback callback = callback_) callback();
}

void EmptyAnimation::Play(Callback callback) {
  ElementAnimation::Play(std::move(callback));
  // Playing again during a pause restarts the full time. Even a time of zero finishes in the next
  // Update, not inside Play.
  remaining_ = time;
}

void EmptyAnimation::Update(float deltaTime) {
  if (!isPlaying_) return;
  remaining_ -= deltaTime;
  // Ends on the first frame at or past the time: with time = 1 and frames of 0.4 s, that is the
  // third frame, after 1.2 s.
  if (remaining_ <= 0.0f) Finish();
}

void EmptyAnimation::Configure(const ComponentConfig& config) { time = config.fields().Float("time", time); }

void DoubleDoorAnimation::Play(Callback callback) {
  // Only the left half gets the callback, so it is not called a second time when the right half
  // ends.
  if (RotateAnimation* left = leftPart.Get()) left->Play(std::move(callback));
  if (RotateAnimation* right = rightPart.Get()) right->Play();
}

void DoubleDoorAnimation::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  const auto part = [&f](std::string_view key, Weak<RotateAnimation>& target) {
    // The returned function owns copies of the reader and the key, but holds the target by
    // reference, so this component must still exist when it is called.
    return [reader = f, key = std::string(key), &target](Node* node) {
      target = node->GetComponent<RotateAnimation>();
      if (!target) reader.FieldError(key, "the node \"" + node->name() + "\" has no RotateAnimation");
    };
  };
  config.NodeReference("leftPart", part("leftPart", leftPart));
  config.NodeReference("rightPart", part("rightPart", rightPart));
}

void RegisterElementAnimationComponents(ComponentRegistry& registry) {
  registry.Register<EmptyAnimation>("EmptyAnimation");
  registry.Register<RotateAnimation>("RotateAnimation");
  registry.Register<MovementAnimation>("MovementAnimation");
  registry.Register<StageMovementAnimation>("StageMovementAnimation");
  registry.Register<MovingAnimation>("MovingAnimation");
  registry.Register<MaterialColorAnimation>("MaterialColorAnimation");
  registry.Register<DoubleDoorAnimation>("DoubleDoorAnimation");
}

}  // namespace lf
