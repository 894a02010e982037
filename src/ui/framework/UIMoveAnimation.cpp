// Slides of layout rectangles.
#include "ui/framework/UIMoveAnimation.h"

#include <glm/common.hpp>

#include "platform/ui/UiConfigReading.h"
#include "platform/ui/UiRect.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"

namespace lf {

// Slides a group of rectangles on one shared timer. Configure reads the elements and their paths,
// Awake turns the paths into rectangles, and Play reloads the timer. Each Tick then places all
// elements at the same progress, each through its own curve, and completes when the time is up.
void UIMoveAnimation::Awake() {
  for (std::size_t i = 0; i < elements.size() && i < viewPaths_.size(); ++i) {
    // An empty path leaves the element's view as it is, while a path that leads to no rectangle
    // logs a warning and clears it.
    if (viewPaths_[i].empty()) continue;
    Node* view = node().Find(viewPaths_[i]);
    UiRect* rect = view ? view->GetComponent<UiRect>() : nullptr;
    if (!rect) Log::Warning("UIMoveAnimation on \"" + node().name() + "\": no layout rectangle at \"" + viewPaths_[i] + "\"");
    elements[i].view = rect;
  }
}

void UIMoveAnimation::Play(std::function<void()> onComplete) {
  timer_ = time;
  UIAnimation::Play(std::move(onComplete));
}

void UIMoveAnimation::Tick(float unscaledDeltaTime) {
  timer_ -= unscaledDeltaTime;
  if (timer_ > 0.0f) {
    Place(1.0f - timer_ / time);
    return;
  }
  // Placed at full progress before completing, since the last frame rarely lands on zero. An
  // element ends exactly on its end position only if its curve gives 1 there.
  Place(1.0f);
  Complete();
}

void UIMoveAnimation::Place(float progress) const {
  for (const Element& element : elements) {
    if (UiRect* view = element.view.Get()) {
      view->layout.anchoredPosition =
          glm::mix(element.startPosition, element.endPosition, element.animationCurve.Evaluate(progress));
    }
  }
}

void UIMoveAnimation::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  time = f.Float("time", time);
  // The first pass only counts, so that the second can fill both lists by index.
  std::size_t count = 0;
  f.Array("elements", [&](const JsonReader&, std::size_t) { ++count; });
  // Sized first: the references below point into the vector and are resolved after the build.
  elements.resize(count);
  viewPaths_.assign(count, std::string());
  f.Array("elements", [&](const JsonReader& item, std::size_t index) {
    Element& element = elements[index];
    element.startPosition = ReadVector2(item, "startPosition", element.startPosition);
    element.endPosition = ReadVector2(item, "endPosition", element.endPosition);
    element.animationCurve = UIAnimationCurve::Read(item, "animationCurve", element.animationCurve);
    viewPaths_[index] = item.String("view");
  });
}

}  // namespace lf
