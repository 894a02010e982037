// A floating text (a damage number, "Block", "Level up!"): rises by `velocity`, faces the camera,
// scales by `scaleAnimation` over its `time`, then goes back to the pool.
#pragma once

#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/animation/AnimationCurve.h"
#include "platform/scene/Weak.h"
#include "presentation/effects/Effect.h"

namespace lf {
class ComponentRegistry;
}

namespace lf {

class WorldText;

class HitEffect : public Effect {
 public:
  Weak<WorldText> textView;  // the text (on `view` or below it)
  Weak<Node> view;           // the transform that turns and scales
  glm::vec3 velocity{0.0f, 1.0f, 0.0f};
  AnimationCurve scaleAnimation;  // over normalised time 0..1; constant 1 when not configured
  float time = 1.0f;

  void SetText(const std::string& text);
  void SetColor(const glm::vec4& color);
  // scale = (size, size, size).
  void SetSize(float size);

  const std::string& text() const;
  glm::vec4 color() const;
  float size() const { return scale_.x; }

  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update(float deltaTime) override;

 private:
  void ApplyScale(float t);

  float timer_ = 0.0f;
  Weak<Node> cameraTransform_;
  glm::vec3 scale_{1.0f};
  bool hasCurve_ = false;
};

// "Effect", "AutoRemoveEffect", "HitEffect".
void RegisterEffectComponents(ComponentRegistry& registry);

}  // namespace lf
