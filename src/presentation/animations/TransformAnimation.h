// Element animations that move or turn a transform along an eased curve over a time.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/animation/AnimationCurve.h"
#include "platform/scene/Node.h"
#include "presentation/animations/ElementAnimation.h"

namespace lf {

// Euler angles in degrees, turned about z, then x, then y (as templates and the editor write them).
glm::quat EulerRotation(const glm::vec3& degrees);

// Reads the animations' shared fields: "element" (node path, default the own node), "curve" (see
// AnimationCurve::Read; default a straight line from 0 to 1) and "time".
class TransformAnimation : public ElementAnimation {
 public:
  Weak<Node> elementTransform;
  AnimationCurve animationCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  float time = 1.0f;

  void Play(Callback callback) override;
  using ElementAnimation::Play;
  virtual void Reset() {}
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  // The moving transform (the own node when none is set).
  Node& element() const;

  float timer_ = 0.0f;
};

// Turns the element from startRotation to endRotation (local Euler degrees) by the curve. The frame
// in which the time is up sets the curve's end (endRotation for a curve that ends at 1), then it
// finishes.
class RotateAnimation : public TransformAnimation {
 public:
  glm::vec3 startRotation{0.0f};
  glm::vec3 endRotation{0.0f};

  // Sets the local rotation to startRotation at once.
  void Reset() override;
  void Configure(const ComponentConfig& config) override;

 protected:
  void Update(float deltaTime) override;

 private:
  void Place(float t);
};

// Moves the element by `offset` (world) from wherever it stands at each Play.
class MovementAnimation : public TransformAnimation {
 public:
  glm::vec3 offset{0.0f};

  void Play(Callback callback) override;
  using ElementAnimation::Play;
  void Configure(const ComponentConfig& config) override;

 protected:
  void Update(float deltaTime) override;

 private:
  glm::vec3 startPosition_{0.0f};
  glm::vec3 endPosition_{0.0f};
};

// Moves the element by `offset` in stagesCount plays, each covering an equal share in `time`
// seconds and ending exactly on its share's boundary (the last at start + offset); Reset runs it
// back to exactly the start at reverseSpeed, after which it can be played again.
class StageMovementAnimation : public TransformAnimation {
 public:
  glm::vec3 offset{0.0f};
  int stagesCount = 1;
  float reverseSpeed = 1.0f;

  // Does nothing (and never calls back) once every stage has been played.
  void Play(Callback callback) override;
  using ElementAnimation::Play;
  void Reset() override;
  void Configure(const ComponentConfig& config) override;

  int stage() const { return stage_; }
  float progress() const { return progress_; }
  bool isReverse() const { return isReverse_; }

 protected:
  void Update(float deltaTime) override;

 private:
  void Place();
  float share() const;

  int stage_ = 0;
  float stageStart_ = 0.0f;  // progress when the current stage began
  float stageEnd_ = 0.0f;    // progress the current stage ends at
  float progress_ = 0.0f;
  glm::vec3 startPosition_{0.0f};
  glm::vec3 endPosition_{0.0f};
  bool isReverse_ = false;
};

}  // namespace lf
