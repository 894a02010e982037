// What widgets implement to receive pointer events from the UiEventSystem. A touch goes to the
// topmost graphic under it, then up its ancestors (up to its canvas) to the first component that
// handles that kind of event: presses (down, up, click) and drags (begin, drag, end) bubble
// separately, so a button inside a dragged list still clicks and the list still scrolls.
#pragma once

#include <glm/vec2.hpp>

#include "platform/input/Pointer.h"

namespace lf {

struct UiPointerEventData {
  PointerId pointerId = MOUSE_POINTER;
  glm::vec2 position{0.0f};       // screen pixels from the top-left (UiRect::ScreenPointToLocal)
  glm::vec2 delta{0.0f};          // since this pointer's previous event
  glm::vec2 pressPosition{0.0f};  // where it went down
  bool dragging = false;          // a drag began (it moved past the drag threshold)
};

class UiPointerHandler {
 public:
  // Whether presses (down, up, click) and drags stop at this handler.
  virtual bool HandlesPress() const { return true; }
  virtual bool HandlesDrag() const { return true; }

  virtual void OnPointerDown(const UiPointerEventData& /*event*/) {}
  // To the handler the pointer went down on, wherever it goes up.
  virtual void OnPointerUp(const UiPointerEventData& /*event*/) {}
  // After OnPointerUp when the pointer went down and up on this handler (and no other handler
  // took a drag of it in between).
  virtual void OnPointerClick(const UiPointerEventData& /*event*/) {}
  virtual void OnBeginDrag(const UiPointerEventData& /*event*/) {}
  virtual void OnDrag(const UiPointerEventData& /*event*/) {}
  virtual void OnEndDrag(const UiPointerEventData& /*event*/) {}

 protected:
  ~UiPointerHandler() = default;
};

}  // namespace lf
