// Colour fades of images.
#include "ui/framework/UIFadeAnimation.h"

#include <glm/common.hpp>

#include "platform/scene/Node.h"
#include "platform/ui/UiImage.h"
#include "ui/framework/UIConfigReading.h"

namespace lf {

// Fades one image, the one set or else the one on this node. Play paints the start colour and
// loads the timer, then Tick counts it down, blending through the curve, until it sets the end
// colour and completes.
UiImage* UIFadeAnimation::target() const {
  if (UiImage* set = image.Get()) return set;
  return node().GetComponent<UiImage>();
}

void UIFadeAnimation::Play(std::function<void()> onComplete) {
  UIAnimation::Play(std::move(onComplete));
  if (UiImage* view = target()) view->color = startColor;
  timer_ = time;
  // A zero or negative time finishes inside Play, without waiting for a frame.
  if (time <= 0.0f) Tick(0.0f);
}

void UIFadeAnimation::Tick(float unscaledDeltaTime) {
  timer_ -= unscaledDeltaTime;
  UiImage* view = target();
  if (timer_ > 0.0f) {
    // Progress grows from 0 to 1: with time 0.2 and 0.05 left it is 0.75.
    if (view) view->color = glm::mix(startColor, endColor, fadeCurve.Evaluate(1.0f - timer_ / time));
    return;
  }
  if (view) view->color = endColor;
  Complete();
}

void UIFadeAnimation::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  ReadComponentReference(config, "image", image, "image");
  startColor = f.Color("startColor", startColor);
  endColor = f.Color("endColor", endColor);
  fadeCurve = UIAnimationCurve::Read(f, "fadeCurve", fadeCurve);
  time = f.Float("time", time);
}

}  // namespace lf
