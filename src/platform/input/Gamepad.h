// A game controller in the common layout: four face buttons, shoulders, sticks, triggers, d-pad.
#pragma once

#include <array>

#include "platform/input/ButtonState.h"

namespace lf {

// Face buttons by position: South is A on an Xbox pad (cross on a PlayStation one).
enum class GamepadButton {
  South, East, West, North,
  Back, Guide, Start,
  LeftStick, RightStick, LeftShoulder, RightShoulder,
  DPadUp, DPadDown, DPadLeft, DPadRight,
};
inline constexpr int GAMEPAD_BUTTON_COUNT = static_cast<int>(GamepadButton::DPadRight) + 1;

// Sticks run -1..1 with y positive when pushed up (away from the player); triggers 0..1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr int GAMEPAD_AXIS_COUNT = static_cast<int>(GamepadAxis::RightTrigger) + 1;

struct GamepadState {
  bool connected = false;
  std::array<ButtonState, GAMEPAD_BUTTON_COUNT> buttons{};
  std::array<float, GAMEPAD_AXIS_COUNT> axes{};

  const ButtonState& button(GamepadButton b) const { return buttons[static_cast<int>(b)]; }
  float axis(GamepadAxis a) const { return axes[static_cast<int>(a)]; }
};

}  // namespace lf
