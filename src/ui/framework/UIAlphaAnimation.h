// Fades a canvas group's alpha; at the end the group takes pointer input when blocksRaycasts was
// false during the fade, and the reverse.
#pragma once

#include "platform/scene/Weak.h"
#include "ui/framework/UIAnimation.h"
#include "ui/framework/UIAnimationCurve.h"

namespace lf {

class UiCanvasGroup;

class UIAlphaAnimation final : public UIAnimation {
 public:
  Weak<UiCanvasGroup> canvasGroup;  // default: the group on this node
  float startAlpha = 0.0f;
  float endAlpha = 1.0f;
  bool blocksRaycasts = false;
  UIAnimationCurve animationCurve;
  float time = 0.2f;  // seconds of unscaled time

  void Play(std::function<void()> callback = {}) override;

  // "canvasGroup" (a node), "startAlpha", "endAlpha", "blocksRaycasts", "animationCurve", "time".
  void Configure(const ComponentConfig& config) override;

 protected:
  void Tick(float unscaledDeltaTime) override;

 private:
  UiCanvasGroup* group() const;
  float timer_ = 0.0f;
};

}  // namespace lf
