// Everything the player did during one frame, independent of where it came from: pointers
// (touches and the mouse), keys, typed text and the game controller. Back ends write it; the UI
// and Controls read it. A scripted player can write it directly.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/ButtonState.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Key.h"
#include "platform/input/Pointer.h"

namespace lf {

class InputState {
 public:
  // Starts a new frame: edges, pointer deltas, typed text and pointer events are cleared, and the
  // touches that ended last frame are gone. Held keys, buttons and pointers stay.
  void NextFrame();

  // --- Writing (back ends, tests, scripted players) ---
  void SetKey(Key key, bool down);
  // A pointer goes down at the position; an unknown id makes a new pointer of that kind.
  void PointerDown(PointerId id, PointerKind kind, glm::vec2 position);
  // A pointer moves; the mouse may move without being held (it hovers), an unknown touch is ignored.
  void PointerMove(PointerId id, PointerKind kind, glm::vec2 position);
  void PointerUp(PointerId id, glm::vec2 position);
  void AddText(std::string_view utf8);
  void SetGamepadConnected(bool connected) { gamepad_.connected = connected; }
  void SetGamepadButton(GamepadButton button, bool down);
  void SetGamepadAxis(GamepadAxis axis, float value);
  // Everything held is let go (this frame's edges say so): the window lost focus, so no key or
  // touch may stay stuck down.
  void ReleaseAll();

  // --- Reading ---
  const ButtonState& key(Key key) const { return keys_[static_cast<int>(key)]; }
  bool KeyWentDown(Key k) const { return key(k).wentDown; }
  bool KeyHeld(Key k) const { return key(k).held; }
  bool KeyWentUp(Key k) const { return key(k).wentUp; }
  // Pointers that are held, went up this frame, or hover (the mouse), ordered by when they appeared.
  const std::vector<Pointer>& pointers() const { return pointers_; }
  std::optional<Pointer> FindPointer(PointerId id) const;
  // This frame's pointer downs, moves and ups in the order they happened (a tap inside one frame
  // shows as Down then Up here even though the pointer's flags can only say "went down and up").
  const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }
  const std::string& text() const { return text_; }  // UTF-8 typed this frame
  const GamepadState& gamepad() const { return gamepad_; }

 private:
  Pointer* Find(PointerId id);

  std::array<ButtonState, KEY_COUNT> keys_{};
  std::vector<Pointer> pointers_;
  std::vector<PointerEvent> pointerEvents_;
  std::string text_;
  GamepadState gamepad_;
};

}  // namespace lf
