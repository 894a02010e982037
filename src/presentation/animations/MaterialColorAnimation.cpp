/*
 * Fades the material colour of one mesh renderer. Play rewinds the timer and shows startColor,
 * then Update adds the frame time and mixes the two colours by the curve until the time is up.
 * Configure or Awake settles which renderer is painted; without one nothing is coloured, but the
 * fade still runs and finishes.
 */
#include "presentation/animations/MaterialColorAnimation.h"

#include <glm/common.hpp>

#include "platform/render_nodes/RenderComponents.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"

namespace lf {

void MaterialColorAnimation::Awake() {
  if (!meshRenderer) meshRenderer = node().GetComponent<MeshRenderer>();
}

void MaterialColorAnimation::Play(Callback callback) {
  ElementAnimation::Play(std::move(callback));
  timer_ = 0.0f;
  SetColor(startColor);
}

void MaterialColorAnimation::SetColor(const glm::vec4& color) {
  if (MeshRenderer* renderer = meshRenderer.Get()) renderer->material.color = color;
}

void MaterialColorAnimation::Update(float deltaTime) {
  if (!isPlaying_) return;
  timer_ += deltaTime;
  if (timer_ < time) {
    // With time 2 and a straight curve, 0.5 s gives 0.25, a quarter of the way to endColor. A time
    // of 0 takes the other branch, so it is not divided by.
    SetColor(glm::mix(startColor, endColor, animationCurve.Evaluate(timer_ / time)));
  } else {
    // The frame that ends the fade sets the curve's end (endColor for a curve that ends at 1).
    SetColor(glm::mix(startColor, endColor, animationCurve.Evaluate(1.0f)));
    Finish();
  }
}

void MaterialColorAnimation::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  config.NodeReference("renderer", [this, f](Node* target) {
    meshRenderer = target->GetComponent<MeshRenderer>();
    if (!meshRenderer) f.FieldError("renderer", "the node \"" + target->name() + "\" has no MeshRenderer");
  });
  if (f.Has("curve")) animationCurve = AnimationCurve::Read(JsonReader(f.value()["curve"], f.errors(), f.ChildPath("curve")));
  startColor = f.Color("startColor", startColor);
  endColor = f.Color("endColor", endColor);
  time = f.Float("time", time);
  if (time <= 0.0f) f.FieldError("time", "must be above 0");
}

}  // namespace lf
