// Fades an image's colour from startColor to endColor.
#pragma once

#include <glm/vec4.hpp>

#include "platform/scene/Weak.h"
#include "ui/framework/UIAnimation.h"
#include "ui/framework/UIAnimationCurve.h"

namespace lf {

class UiImage;

class UIFadeAnimation final : public UIAnimation {
 public:
  Weak<UiImage> image;  // default: the image on this node
  glm::vec4 startColor{0.0f, 0.0f, 0.0f, 0.0f};
  glm::vec4 endColor{0.0f, 0.0f, 0.0f, 1.0f};
  UIAnimationCurve fadeCurve;
  float time = 0.2f;

  void Play(std::function<void()> callback = {}) override;

  // "image" (a node), "startColor", "endColor", "fadeCurve", "time".
  void Configure(const ComponentConfig& config) override;

 protected:
  void Tick(float unscaledDeltaTime) override;

 private:
  UiImage* target() const;
  float timer_ = 0.0f;
};

}  // namespace lf
