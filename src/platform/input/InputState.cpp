// The frame's input state and its edges.
#include "platform/input/InputState.h"

#include <algorithm>
#include <cmath>

namespace lf {

// Collects one frame of input as held states, edges and an ordered list of pointer events.
// NextFrame must run before the frame's writes, since it wipes the edges, deltas, events and text
// that readers rely on. A lifted touch stays listed until then, so its wentUp can be seen, while a
// mouse pointer is kept for hovering. The writers ignore repeats, so a second down or up without a
// change of state makes no new edge.
void InputState::NextFrame() {
  for (ButtonState& state : keys_) state.ClearEdges();
  for (ButtonState& state : gamepad_.buttons) state.ClearEdges();
  std::erase_if(pointers_, [](const Pointer& p) { return !p.held && p.kind == PointerKind::Touch; });
  for (Pointer& pointer : pointers_) {
    pointer.delta = {0.0f, 0.0f};
    pointer.wentDown = pointer.wentUp = false;
  }
  pointerEvents_.clear();
  text_.clear();
}

void InputState::SetKey(Key key, bool down) {
  ButtonState& state = keys_[static_cast<int>(key)];
  down ? state.Press() : state.Release();
}

Pointer* InputState::Find(PointerId id) {
  const auto found = std::find_if(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
  // Points into pointers_, so it holds only until that vector grows or has entries erased.
  return found == pointers_.end() ? nullptr : &*found;
}

std::optional<Pointer> InputState::FindPointer(PointerId id) const {
  const auto found = std::find_if(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
  if (found == pointers_.end()) return std::nullopt;
  return *found;
}

void InputState::PointerDown(PointerId id, PointerKind kind, glm::vec2 position) {
  Pointer* pointer = Find(id);
  if (!pointer) {
    pointers_.push_back({.id = id, .kind = kind, .position = position});
    // Taken after the push, which may have moved the whole vector.
    pointer = &pointers_.back();
  }
  // A repeated down changes nothing, not even the position or pressPosition.
  if (pointer->held) return;
  pointer->delta += position - pointer->position;
  pointer->position = position;
  pointer->pressPosition = position;
  pointer->held = true;
  pointer->wentDown = true;
  pointerEvents_.push_back({PointerEventType::Down, id, pointer->kind, position});
}

void InputState::PointerMove(PointerId id, PointerKind kind, glm::vec2 position) {
  Pointer* pointer = Find(id);
  if (!pointer) {
    // A touch exists only from its down, so a stray move must not create one.
    if (kind == PointerKind::Touch) return;
    pointers_.push_back({.id = id, .kind = kind, .position = position});
    pointer = &pointers_.back();
  }
  // A mouse seen for the first time was just created at this position, so it stops here with no
  // Move event and a zero delta.
  if (pointer->position == position) return;
  // Deltas add up over the frame: x going from 10 to 14 and then 11 leaves 1.
  pointer->delta += position - pointer->position;
  pointer->position = position;
  pointerEvents_.push_back({PointerEventType::Move, id, pointer->kind, position});
}

void InputState::PointerUp(PointerId id, glm::vec2 position) {
  Pointer* pointer = Find(id);
  // An Up event is therefore recorded only for a pointer that was held.
  if (!pointer || !pointer->held) return;
  pointer->delta += position - pointer->position;
  pointer->position = position;
  pointer->held = false;
  pointer->wentUp = true;
  pointerEvents_.push_back({PointerEventType::Up, id, pointer->kind, position});
}

void InputState::AddText(std::string_view utf8) { text_ += utf8; }

void InputState::SetGamepadButton(GamepadButton button, bool down) {
  ButtonState& state = gamepad_.buttons[static_cast<int>(button)];
  down ? state.Press() : state.Release();
}

void InputState::SetGamepadAxis(GamepadAxis axis, float value) {
  const bool trigger = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
  // clamp would let NaN through, as its comparisons are all false. Infinity also becomes 0 here,
  // not full deflection.
  if (!std::isfinite(value)) value = 0.0f;
  gamepad_.axes[static_cast<int>(axis)] = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
}

void InputState::ReleaseAll() {
  for (ButtonState& state : keys_) state.Release();
  for (ButtonState& state : gamepad_.buttons) state.Release();
  gamepad_.axes.fill(0.0f);
  // PointerUp only appends events; the pointer list itself keeps its size here.
  for (Pointer& pointer : pointers_) {
    // Lifting at the last known position leaves delta alone but still records the edge and the Up
    // event.
    if (pointer.held) PointerUp(pointer.id, pointer.position);
  }
}

}  // namespace lf
