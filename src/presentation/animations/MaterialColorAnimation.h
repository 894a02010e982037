// Fades a mesh renderer's material colour from startColor to endColor by a curve over a time.
#pragma once

#include <glm/vec4.hpp>

#include "platform/animation/AnimationCurve.h"
#include "presentation/animations/ElementAnimation.h"

namespace lf {

class MeshRenderer;

class MaterialColorAnimation : public ElementAnimation {
 public:
  Weak<MeshRenderer> meshRenderer;  // the own node's when none is set
  AnimationCurve animationCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f};
  float time = 1.0f;

  // Sets startColor at once and fades over the full time (again on every play).
  void Play(Callback callback) override;
  using ElementAnimation::Play;
  void SetColor(const glm::vec4& color);
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  void Update(float deltaTime) override;

 private:
  float timer_ = 0.0f;
};

}  // namespace lf
