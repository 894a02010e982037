/*
 * Moves a node in a straight line: Play loads a countdown with the full time, and Update turns
 * what is left of it into a position until it runs out.
 */
#include "presentation/animations/MovingAnimation.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/scene/ComponentConfig.h"

namespace lf {

void MovingAnimation::Play(Callback callback) {
  ElementAnimation::Play(std::move(callback));
  timer_ = time;
}

void MovingAnimation::Update(float deltaTime) {
  if (!isPlaying_) return;
  timer_ -= deltaTime;
  // With time 2 and 0.5 left, t is 0.75. The clamp keeps a last frame that overshoots on endPoint,
  // and a time of 0 or less goes there at once.
  const float t = time > 0.0f ? std::clamp(1.0f - timer_ / time, 0.0f, 1.0f) : 1.0f;
  Node* target = element.Get();
  (target ? *target : node()).SetPosition(glm::mix(startPoint, endPoint, t));
  if (timer_ <= 0.0f) Finish();
}

void MovingAnimation::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  config.NodeReference("element", [this](Node* target) { element = target; });
  startPoint = f.Vector3("startPoint", startPoint);
  endPoint = f.Vector3("endPoint", endPoint);
  time = f.Float("time", time);
}

}  // namespace lf
