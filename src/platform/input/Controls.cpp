// Reading the controls from the bindings table.
#include "platform/input/Controls.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace lf {

// Turns raw keys, controller buttons and the left stick into the game's controls. The constructor
// sorts the binding table into one source list per control, and Read merges each list into a
// single ButtonState before it derives the movement direction from the four move controls and the
// stick. Read keeps nothing between calls, so its edges come wholly from the InputState, which
// must be advanced once per frame.
ControlsConfig ControlsConfig::Default() {
  using C = Control;
  using G = GamepadButton;
  ControlsConfig config;
  config.bindings = {
      {C::MoveUp, Key::W},           {C::MoveUp, Key::Up},          {C::MoveDown, Key::S},
      {C::MoveDown, Key::Down},      {C::MoveLeft, Key::A},         {C::MoveLeft, Key::Left},
      {C::MoveRight, Key::D},        {C::MoveRight, Key::Right},
      {C::Attack, Key::Space},       {C::Attack, G::South},
      {C::Skill, Key::Q},            {C::Skill, G::West},
      {C::Use, Key::E},              {C::Use, G::North},
      {C::QuickSlot1, Key::Digit1},  {C::QuickSlot1, G::LeftShoulder},
      {C::QuickSlot2, Key::Digit2},  {C::QuickSlot2, G::RightShoulder},
      {C::Inventory, Key::I},        {C::Inventory, Key::Tab},      {C::Inventory, G::DPadUp},
      {C::Pause, Key::P},            {C::Pause, G::Start},
      {C::Back, Key::Escape},        {C::Back, G::East},            {C::Back, G::Back},
  };
  return config;
}

Controls::Controls(ControlsConfig config) : config_(std::move(config)) {
  for (const ControlBinding& binding : config_.bindings) {
    sources_[static_cast<int>(binding.control)].push_back(binding.source);
  }
}

namespace {

const ButtonState& StateOf(const InputState& input, const InputSource& source) {
  if (const Key* key = std::get_if<Key>(&source)) return input.key(*key);
  // The variant holds one of two types, so once get_if has ruled out Key this get cannot throw.
  return input.gamepad().button(std::get<GamepadButton>(source));
}

ButtonState Combine(const InputState& input, const std::vector<InputSource>& sources) {
  bool held = false, heldBefore = false, wentDown = false, wentUp = false;
  for (const InputSource& source : sources) {
    const ButtonState& state = StateOf(input, source);
    held |= state.held;
    heldBefore |= state.heldBefore();
    wentDown |= state.wentDown;
    wentUp |= state.wentUp;
  }
  // If B is let go in the frame Escape goes down, held and heldBefore are both true, so Back
  // reports neither edge. A quick tap from rest has both false and reports both edges.
  return {.held = held, .wentDown = wentDown && !heldBefore, .wentUp = wentUp && !held};
}

}  // namespace

ControlState Controls::Read(const InputState& input) const {
  ControlState controls;
  for (int i = 0; i < CONTROL_COUNT; ++i) controls.buttons[i] = Combine(input, sources_[i]);

  const auto axis = [&controls](Control positive, Control negative) {
    // Opposite directions held together cancel to 0.
    return (controls[positive].held ? 1.0f : 0.0f) - (controls[negative].held ? 1.0f : 0.0f);
  };
  glm::vec2 move{axis(Control::MoveRight, Control::MoveLeft), axis(Control::MoveUp, Control::MoveDown)};
  const glm::vec2 stick{input.gamepad().axis(config_.moveX), input.gamepad().axis(config_.moveY)};
  // The dead zone tests the whole deflection, not each axis: (0.2, 0.2) is about 0.28 long and
  // passes 0.25.
  if (glm::length(stick) >= config_.deadZone) move += stick;
  const float length = glm::length(move);
  // W and D give (1, 1), which becomes about (0.71, 0.71), and a half-pushed stick also gets full
  // length. The threshold avoids dividing by zero when inputs cancel.
  controls.move = length > 1e-4f ? move / length : glm::vec2(0.0f);
  return controls;
}

}  // namespace lf
