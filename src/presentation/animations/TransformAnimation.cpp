#include "presentation/animations/TransformAnimation.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "platform/scene/ComponentConfig.h"

namespace lf {

glm::quat EulerRotation(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

void TransformAnimation::Play(Callback callback) {
  ElementAnimation::Play(std::move(callback));
  timer_ = 0.0f;
}

void TransformAnimation::Awake() {
  if (!elementTransform) elementTransform = &node();
}

Node& TransformAnimation::element() const {
  Node* target = elementTransform.Get();
  return target ? *target : node();
}

void TransformAnimation::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  config.NodeReference("element", [this](Node* target) { elementTransform = target; });
  if (f.Has("curve")) animationCurve = AnimationCurve::Read(JsonReader(f.value()["curve"], f.errors(), f.ChildPath("curve")));
  time = f.Float("time", time);
  if (time <= 0.0f) f.FieldError("time", "must be above 0");
}

void RotateAnimation::Reset() { element().SetLocalRotation(EulerRotation(startRotation)); }

void RotateAnimation::Place(float t) {
  // The curve's end is the end rotation itself, not a slerp that float rounding keeps short of it.
  const glm::quat rotation = t == 1.0f ? EulerRotation(endRotation)
                                       : glm::slerp(EulerRotation(startRotation), EulerRotation(endRotation), t);
  element().SetLocalRotation(rotation);
}

void RotateAnimation::Update(float deltaTime) {
  if (!isPlaying_) return;
  timer_ += deltaTime;
  if (timer_ < time) {
    Place(animationCurve.Evaluate(timer_ / time));
  } else {
    // The frame that ends the turn reaches the curve's end, whatever the frame rate.
    Place(animationCurve.Evaluate(1.0f));
    Finish();
  }
}

void RotateAnimation::Configure(const ComponentConfig& config) {
  TransformAnimation::Configure(config);
  startRotation = config.fields().Vector3("startRotation", startRotation);
  endRotation = config.fields().Vector3("endRotation", endRotation);
}

void MovementAnimation::Play(Callback callback) {
  TransformAnimation::Play(std::move(callback));
  startPosition_ = element().position();
  endPosition_ = startPosition_ + offset;
}

void MovementAnimation::Update(float deltaTime) {
  if (!isPlaying_) return;
  timer_ += deltaTime;
  if (timer_ < time) {
    element().SetPosition(glm::mix(startPosition_, endPosition_, animationCurve.Evaluate(timer_ / time)));
  } else {
    element().SetPosition(endPosition_);
    Finish();
  }
}

void MovementAnimation::Configure(const ComponentConfig& config) {
  TransformAnimation::Configure(config);
  offset = config.fields().Vector3("offset", offset);
}

float StageMovementAnimation::share() const { return 1.0f / static_cast<float>(std::max(stagesCount, 1)); }

void StageMovementAnimation::Play(Callback callback) {
  if (isReverse_) {
    // A run back cut short: the stages still standing are those its progress covers, and the new
    // stage goes forward from there instead of sliding back once it has played.
    isReverse_ = false;
    stage_ = static_cast<int>(std::floor(progress_ * static_cast<float>(std::max(stagesCount, 1)) + 1e-4f));
  }
  if (stage_ >= stagesCount) return;
  ElementAnimation::Play(std::move(callback));
  timer_ = 0.0f;
  if (stage_ == 0) {
    startPosition_ = element().position();
    endPosition_ = startPosition_ + offset;
  }
  ++stage_;
  // The stage covers one share from where the element stands: from the end of the previous
  // stage, or from wherever a run back had brought it.
  stageStart_ = progress_;
  const float boundary = static_cast<float>(stage_) / static_cast<float>(std::max(stagesCount, 1));
  const float end = std::min(1.0f, stageStart_ + share());
  // Ends on the exact boundary k / stagesCount (so the last stage ends at start + offset), not on
  // a sum of shares that float rounding keeps a little short.
  stageEnd_ = std::fabs(end - boundary) < 1e-4f ? boundary : end;
}

void StageMovementAnimation::Reset() {
  // A stage that has only just started (no progress yet) runs back too, once it has played.
  if (progress_ > 0.0f || isPlaying_) isReverse_ = true;
}

void StageMovementAnimation::Place() {
  element().SetPosition(glm::mix(startPosition_, endPosition_, animationCurve.Evaluate(progress_)));
}

void StageMovementAnimation::Update(float deltaTime) {
  if (isPlaying_) {
    timer_ += deltaTime;
    if (timer_ >= time) {
      // The frame that ends the stage brings the element to the stage's end, at any frame rate.
      progress_ = stageEnd_;
      Place();
      Finish();
    } else {
      progress_ = stageStart_ + (stageEnd_ - stageStart_) * (timer_ / time);
      Place();
    }
  } else if (isReverse_ && progress_ > 0.0f) {
    // Divided by the stages played so far, so a partly raised element sinks back in the same time.
    progress_ -= reverseSpeed * deltaTime / time / static_cast<float>(std::max(stage_, 1));
    if (progress_ <= 0.0f) {
      // Back exactly at the start.
      progress_ = 0.0f;
      Place();
      isReverse_ = false;
      stage_ = 0;
    } else {
      Place();
    }
  }
}

void StageMovementAnimation::Configure(const ComponentConfig& config) {
  TransformAnimation::Configure(config);
  const JsonReader& f = config.fields();
  offset = f.Vector3("offset", offset);
  stagesCount = f.Int("stagesCount", stagesCount);
  reverseSpeed = f.Float("reverseSpeed", reverseSpeed);
  if (stagesCount < 1) f.FieldError("stagesCount", "must be at least 1");
  if (reverseSpeed <= 0.0f) f.FieldError("reverseSpeed", "must be above 0 (the element would never run back)");
}

}  // namespace lf
