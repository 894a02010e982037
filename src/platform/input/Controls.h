// The game's controls (move, attack, skill, use, quick slots, inventory, pause, back) read from
// the keyboard and the game controller through a table of bindings, so every source drives the
// same controls as the on-screen joystick and buttons.
#pragma once

#include <array>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/ButtonState.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputState.h"
#include "platform/input/Key.h"

namespace lf {

enum class Control {
  MoveUp, MoveDown, MoveLeft, MoveRight,
  Attack, Skill, Use, QuickSlot1, QuickSlot2, Inventory, Pause,
  Back,  // the back key: Escape, or the controller's B or Back
};
inline constexpr int CONTROL_COUNT = static_cast<int>(Control::Back) + 1;

using InputSource = std::variant<Key, GamepadButton>;

struct ControlBinding {
  Control control = Control::Attack;
  InputSource source = Key::Space;
};

struct ControlsConfig {
  std::vector<ControlBinding> bindings;
  GamepadAxis moveX = GamepadAxis::LeftX;
  GamepadAxis moveY = GamepadAxis::LeftY;
  float deadZone = 0.25f;  // stick deflections shorter than this are no movement

  // The game's layout: WASD and arrows move, Space attacks, Q skill, E use, 1 and 2 quick slots,
  // I or Tab inventory, P pause, Escape back; on a controller the left stick moves, South
  // attacks, West skill, North use, shoulders the quick slots, d-pad up inventory, Start pause,
  // East or Back back.
  static ControlsConfig Default();
};

struct ControlState {
  // A pure direction like the on-screen joystick's: unit length, or zero. x right, y up (forward).
  glm::vec2 move{0.0f};
  std::array<ButtonState, CONTROL_COUNT> buttons{};

  const ButtonState& operator[](Control control) const { return buttons[static_cast<int>(control)]; }
  bool WentDown(Control control) const { return (*this)[control].wentDown; }
  bool Held(Control control) const { return (*this)[control].held; }
  bool WentUp(Control control) const { return (*this)[control].wentUp; }
};

class Controls {
 public:
  explicit Controls(ControlsConfig config = ControlsConfig::Default());

  // The controls for this frame's input. A control is held while any of its sources is held; it
  // goes down when the first source goes down and up when the last one is let go, so pressing
  // Escape while B is held does not press Back twice.
  ControlState Read(const InputState& input) const;

  const ControlsConfig& config() const { return config_; }

 private:
  ControlsConfig config_;
  std::array<std::vector<InputSource>, CONTROL_COUNT> sources_;  // the table, by control
};

}  // namespace lf
