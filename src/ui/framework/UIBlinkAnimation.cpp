// Blinking images.
#include "ui/framework/UIBlinkAnimation.h"

#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiImage.h"
#include "ui/framework/UIConfigReading.h"

namespace lf {

// Switches an image between two colours on a timer that advances by unscaled time multiplied by
// speed. Play and Stop both put back the default colour and clear the highlight flag, so a blink
// starts from the same state each time.
UiImage* UIBlinkAnimation::target() const {
  if (UiImage* set = image.Get()) return set;
  return node().GetComponent<UiImage>();
}

void UIBlinkAnimation::Play() {
  isPlaying_ = true;
  isHighlighted_ = false;
  timer_ = 0.0f;
  if (UiImage* view = target()) view->color = defaultColor;
}

void UIBlinkAnimation::Stop() {
  isPlaying_ = false;
  isHighlighted_ = false;
  if (UiImage* view = target()) view->color = defaultColor;
}

void UIBlinkAnimation::Update(float /*deltaTime*/) {
  if (!isPlaying_) return;
  timer_ += runtime().time().unscaledDeltaTime * speed;
  // At speed 2 this is reached after half a second. The timer then returns to 0 and the excess is
  // dropped, so a long frame causes one change, not several.
  if (timer_ < 1.0f) return;
  if (UiImage* view = target()) view->color = isHighlighted_ ? defaultColor : highlightColor;
  timer_ = 0.0f;
  isHighlighted_ = !isHighlighted_;
}

void UIBlinkAnimation::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  ReadComponentReference(config, "image", image, "image");
  defaultColor = f.Color("defaultColor", defaultColor);
  highlightColor = f.Color("highlightColor", highlightColor);
  speed = f.Float("speed", speed);
}

}  // namespace lf
