/*
 * Moves a node by a vector scaled by a curve for as long as the play flag is set, then clears the
 * flag and calls back. The start position is taken once at Start and written back by Reset, which
 * also rewinds the timer. Play leaves the timer alone, so a second run needs Reset before it.
 */
#include "units/unit_view/CorpseAnimation.h"

#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"

namespace lf {

void UnitAnimation::Play(std::function<void()> callback) {
  callback_ = std::move(callback);
  isPlaying_ = true;
}

void UnitAnimation::Finish() {
  isPlaying_ = false;
  // Taken out first: the callback may play the animation again.
  auto callback = std::move(callback_);
  callback_ = nullptr;
  if (callback) callback();
}

void CorpseAnimation::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  vector = f.Vector3("vector", vector);
  time = f.Float("time", time);
  if (time <= 0.0f) f.FieldError("time", "must be above 0");
  if (f.Has("animationCurve")) {
    animationCurve = AnimationCurve::Read(JsonReader(f.value()["animationCurve"], f.errors(), f.ChildPath("animationCurve")));
  }
  // The component's own node is the target until the reference callback replaces it.
  elementTransform = &config.node();
  config.NodeReference("elementTransform", [this](Node* node) { elementTransform = node; });
}

void CorpseAnimation::Start() {
  if (Node* element = elementTransform.Get()) startPosition_ = element->localPosition();
}

void CorpseAnimation::Reset() {
  timer_ = 0.0f;
  if (Node* element = elementTransform.Get()) element->SetLocalPosition(startPosition_);
}

void CorpseAnimation::Update(float deltaTime) {
  if (!isPlaying_ || deltaTime <= 0.0f) return;
  timer_ += deltaTime;
  if (Node* element = elementTransform.Get()) {
    const float t = time > 0.0f ? timer_ / time : 1.0f;
    // The vector is a speed, so each frame adds its share: (0, -0.5, 0) with a curve of 1 over 2
    // seconds sinks the node about 1 unit.
    element->SetLocalPosition(element->localPosition() + vector * animationCurve.Evaluate(t) * deltaTime);
  }
  if (timer_ >= time) Finish();
}

}  // namespace lf
