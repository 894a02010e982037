// Chooses the play camera's vertical field of view from the screen's aspect ratio, so that a
// narrower screen still shows the width of a small room and a wider one sees more to the sides.
#pragma once

#include <glm/vec2.hpp>

#include "platform/animation/AnimationCurve.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class CameraComponent;

class CameraFovAspect : public Component {
 public:
  Weak<CameraComponent> cam;  // the camera; the one on this node when not configured
  AnimationCurve curve;       // aspect ratio (width ÷ height) → vertical field of view in degrees

  // Sets the camera's field of view for the current screen; nothing without a camera, a curve or
  // a screen of some size.
  void Apply();
  // The field of view `curve` gives for a screen of that size in pixels.
  float FieldOfViewFor(glm::vec2 screenSize) const;

  void Configure(const ComponentConfig& config) override;

 protected:
  void Start() override;
  // A desktop window may change its shape while it runs: the view follows.
  void LateUpdate(float deltaTime) override;

 private:
  CameraComponent* camera() const;
  glm::vec2 ScreenSize() const;

  glm::vec2 applied_{0.0f};
};

}  // namespace lf
