// The movement joystick.
#include "ui/hud/UIJoystick.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiRect.h"
#include "presentation/camera/SmoothDamp.h"
#include "ui/framework/UIConfigReading.h"

namespace lf {

UiRect* UIJoystick::area() const {
  if (UiRect* set = view.Get()) return set;
  return node().GetComponent<UiRect>();
}

std::optional<glm::vec2> UIJoystick::ToArea(glm::vec2 screenPoint) const {
  const UiRect* rect = area();
  if (!rect) return std::nullopt;
  const std::optional<glm::vec2> local = rect->ScreenPointToLocal(screenPoint);
  if (!local) return std::nullopt;
  // Local points are measured from the pivot; the area's own units run from its lower-left.
  return *local - rect->rect().min;
}

void UIJoystick::UpdatePosition(glm::vec2 p) {
  const UiRect* rect = area();
  if (!rect) return;
  const glm::vec2 size = rect->size();
  const glm::vec2 knob = stick ? stick->size() : glm::vec2(0.0f);
  const glm::vec2 low = knob / 2.0f;
  const glm::vec2 high = glm::max(low, size - knob / 2.0f);
  stickPosition_ = glm::clamp(p, low, high) - size / 2.0f;
  // The direction is taken before the clamp: the knob stops at the area's edge, but a thumb that
  // slid past it still steers where it points (clamping each axis alone would turn it diagonal).
  const glm::vec2 offset = p - size / 2.0f;
  const float length = glm::length(offset);
  onValueChanged.Raise(length > 0.0f ? offset / length : glm::vec2(0.0f));
}

void UIJoystick::Release() {
  pointer_.reset();
  stickPosition_ = glm::vec2(0.0f);
  onValueChanged.Raise(glm::vec2(0.0f));
}

void UIJoystick::Reset() {
  pointer_.reset();
  stickPosition_ = glm::vec2(0.0f);
  animationVelocity_ = glm::vec2(0.0f);
  if (UiRect* knob = stick.Get()) knob->layout.anchoredPosition = glm::vec2(0.0f);
}

void UIJoystick::Touch(const UiPointerEventData& event) {
  if (pointer_ && *pointer_ != event.pointerId) return;
  if (const std::optional<glm::vec2> p = ToArea(event.position)) {
    pointer_ = event.pointerId;
    UpdatePosition(*p);
  }
}

void UIJoystick::OnPointerDown(const UiPointerEventData& event) { Touch(event); }

void UIJoystick::OnBeginDrag(const UiPointerEventData& event) { Touch(event); }

void UIJoystick::OnDrag(const UiPointerEventData& event) { Touch(event); }

void UIJoystick::OnPointerUp(const UiPointerEventData& event) {
  if (pointer_ && *pointer_ != event.pointerId) return;
  Release();
}

void UIJoystick::Update(float /*deltaTime*/) {
  UiRect* knob = stick.Get();
  if (!knob) return;
  // Unscaled: the knob follows the finger while the game is paused too.
  const float dt = runtime().time().unscaledDeltaTime;
  glm::vec3 velocity{animationVelocity_, 0.0f};
  const glm::vec3 moved = SmoothDamp(glm::vec3(knob->layout.anchoredPosition, 0.0f), glm::vec3(stickPosition_, 0.0f),
                                     velocity, animationSmoothing * dt, dt);
  animationVelocity_ = glm::vec2(velocity);
  knob->layout.anchoredPosition = glm::vec2(moved);
}

void UIJoystick::Configure(const ComponentConfig& config) {
  ReadComponentReference(config, "view", view, "layout rectangle");
  ReadComponentReference(config, "stick", stick, "layout rectangle");
  animationSmoothing = config.fields().Float("animationSmoothing", animationSmoothing);
}

}  // namespace lf
