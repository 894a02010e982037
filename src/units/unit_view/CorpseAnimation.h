// Scripted, non-skeletal animations of a unit: the base UnitAnimation (play with a callback, finish)
// and CorpseAnimation, which moves a node (a corpse sinking into the ground) by `vector` scaled by
// a curve over `time` seconds, then calls back.
#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "platform/animation/AnimationCurve.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class Node;

class UnitAnimation : public Component {
 public:
  // Keeps the callback; isPlaying = true.
  virtual void Play(std::function<void()> callback);
  // isPlaying = false, then the callback, if any.
  virtual void Finish();
  virtual void Reset() {}
  bool isPlaying() const { return isPlaying_; }

 protected:
  bool isPlaying_ = false;

 private:
  std::function<void()> callback_;
};

class CorpseAnimation : public UnitAnimation {
 public:
  Weak<Node> elementTransform;
  glm::vec3 vector{0.0f, -0.5f, 0.0f};  // world units per second in the node's parent space
  AnimationCurve animationCurve = AnimationCurve::Constant(1.0f);
  float time = 2.0f;

  // timer = 0 and the node back where it was when the scene started.
  void Reset() override;

  void Configure(const ComponentConfig& config) override;

 protected:
  void Start() override;
  void Update(float deltaTime) override;

 private:
  glm::vec3 startPosition_{0.0f};
  float timer_ = 0.0f;
};

}  // namespace lf
