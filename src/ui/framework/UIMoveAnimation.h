// Slides layout rectangles between two anchored positions each.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/scene/Weak.h"
#include "ui/framework/UIAnimation.h"
#include "ui/framework/UIAnimationCurve.h"

namespace lf {

class UiRect;

class UIMoveAnimation final : public UIAnimation {
 public:
  struct Element {
    Weak<UiRect> view;
    glm::vec2 startPosition{0.0f};
    glm::vec2 endPosition{0.0f};
    UIAnimationCurve animationCurve;
  };

  float time = 0.2f;
  std::vector<Element> elements;

  // The elements keep their positions until the first frame.
  void Play(std::function<void()> callback = {}) override;

  // "time", "elements": [{"view" (a path below this node), "startPosition", "endPosition",
  // "animationCurve"}].
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  void Tick(float unscaledDeltaTime) override;

 private:
  void Place(float progress) const;
  float timer_ = 0.0f;
  std::vector<std::string> viewPaths_;
};

}  // namespace lf
