// Touches and the mouse as one kind of pointer, and the ordered pointer events of a frame.
#pragma once

#include <glm/vec2.hpp>

namespace lf {

using PointerId = int;
inline constexpr PointerId MOUSE_POINTER = 0;  // touches get ids from 1

enum class PointerKind { Mouse, Touch };

// Positions are in the screen's pixels (those of the renderer's screen quads), from the top-left.
struct Pointer {
  PointerId id = MOUSE_POINTER;
  PointerKind kind = PointerKind::Mouse;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};          // movement during this frame
  glm::vec2 pressPosition{0.0f};  // where it last went down
  bool held = false;              // pressed: a finger on the screen, the left mouse button down
  bool wentDown = false;
  bool wentUp = false;
};

enum class PointerEventType { Down, Move, Up };

struct PointerEvent {
  PointerEventType type = PointerEventType::Move;
  PointerId id = MOUSE_POINTER;
  PointerKind kind = PointerKind::Mouse;
  glm::vec2 position{0.0f};
};

}  // namespace lf
