// The movement joystick: a touch inside its area gives a pure direction (unit length whatever how
// far the knob is pushed), its release gives exactly zero; the knob glides after the finger.
#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "platform/events/Event.h"
#include "platform/input/Pointer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"
#include "platform/ui/UiPointerHandler.h"

namespace lf {

class UiRect;

class UIJoystick : public Component, public UiPointerHandler {
 public:
  // The direction, x right and y up: unit length, or zero.
  Event<glm::vec2> onValueChanged;

  Weak<UiRect> view;   // the area (default: this node's rect)
  Weak<UiRect> stick;  // the knob, a child of view anchored at its centre
  float animationSmoothing = 1.0f;

  // Where the knob is going, relative to the area's centre.
  glm::vec2 stickPosition() const { return stickPosition_; }

  // Moves the knob's target to p, a point in the area's own units from its lower-left corner
  // (clamped so the knob stays inside), and raises the direction from the centre toward p.
  void UpdatePosition(glm::vec2 p);
  // Back to the centre, raising zero.
  void Release();
  // Back to the centre without an event, forgetting the touch (the screen was covered mid-drag).
  void Reset();

  void OnPointerDown(const UiPointerEventData& event) override;
  void OnPointerUp(const UiPointerEventData& event) override;
  void OnBeginDrag(const UiPointerEventData& event) override;
  void OnDrag(const UiPointerEventData& event) override;

  // "view", "stick" (nodes with a UiRect), "animationSmoothing".
  void Configure(const ComponentConfig& config) override;

 protected:
  void Update(float deltaTime) override;

 private:
  UiRect* area() const;
  // The touch in the area's units from its lower-left corner; nothing when it cannot be converted.
  std::optional<glm::vec2> ToArea(glm::vec2 screenPoint) const;
  void Touch(const UiPointerEventData& event);

  glm::vec2 stickPosition_{0.0f};
  glm::vec2 animationVelocity_{0.0f};
  std::optional<PointerId> pointer_;  // the touch that steers; a second finger is ignored
};

}  // namespace lf
