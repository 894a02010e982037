// Alpha fades of canvas groups.
#include "ui/framework/UIAlphaAnimation.h"

#include <glm/common.hpp>

#include "platform/scene/Node.h"
#include "platform/ui/UiCanvasGroup.h"
#include "ui/framework/UIConfigReading.h"

namespace lf {

// Fades a canvas group from startAlpha to endAlpha. Play sets the starting state and fills timer_,
// then the base class calls Tick while playing until the timer runs out and Complete is called.
// The group is looked up anew on each use, and without one the timer still runs and the completion
// callback still fires.
UiCanvasGroup* UIAlphaAnimation::group() const {
  if (UiCanvasGroup* set = canvasGroup.Get()) return set;
  return node().GetComponent<UiCanvasGroup>();
}

void UIAlphaAnimation::Play(std::function<void()> onComplete) {
  UIAnimation::Play(std::move(onComplete));
  if (UiCanvasGroup* target = group()) {
    target->alpha = startAlpha;
    target->blocksRaycasts = blocksRaycasts;
  }
  timer_ = time;
  // A time of zero or below finishes inside Play, so the callback runs before Play returns and
  // Tick never divides by time.
  if (time <= 0.0f) Tick(0.0f);
}

void UIAlphaAnimation::Tick(float unscaledDeltaTime) {
  timer_ -= unscaledDeltaTime;
  UiCanvasGroup* target = group();
  if (timer_ > 0.0f) {
    // With time 0.2 and 0.05 left, progress is 1 - 0.25 = 0.75.
    if (target) target->alpha = glm::mix(startAlpha, endAlpha, animationCurve.Evaluate(1.0f - timer_ / time));
    return;
  }
  if (target) {
    target->alpha = endAlpha;
    target->blocksRaycasts = !blocksRaycasts;
  }
  // Last, because the callback may play this fade again and its starting state must not be
  // overwritten.
  Complete();
}

void UIAlphaAnimation::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  ReadComponentReference(config, "canvasGroup", canvasGroup, "canvas group");
  startAlpha = f.Float("startAlpha", startAlpha);
  endAlpha = f.Float("endAlpha", endAlpha);
  blocksRaycasts = f.Bool("blocksRaycasts", blocksRaycasts);
  animationCurve = UIAnimationCurve::Read(f, "animationCurve", animationCurve);
  time = f.Float("time", time);
}

}  // namespace lf
