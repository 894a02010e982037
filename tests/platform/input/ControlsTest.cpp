// The controls table: keyboard and controller drive the same controls; the move direction.
#include "platform/input/Controls.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lf {
namespace {

// A control with a key and a gamepad button, each of which must drive it alone.
struct Press {
  Control control;
  Key key;
  GamepadButton button;
};

// Back is listed twice because two gamepad buttons lead to it, East and Back, both paired with
// Escape.
const Press PRESSES[] = {
    {Control::Attack, Key::Space, GamepadButton::South},
    {Control::Skill, Key::Q, GamepadButton::West},
    {Control::Use, Key::E, GamepadButton::North},
    {Control::QuickSlot1, Key::Digit1, GamepadButton::LeftShoulder},
    {Control::QuickSlot2, Key::Digit2, GamepadButton::RightShoulder},
    {Control::Inventory, Key::I, GamepadButton::DPadUp},
    {Control::Pause, Key::P, GamepadButton::Start},
    {Control::Back, Key::Escape, GamepadButton::East},
    {Control::Back, Key::Escape, GamepadButton::Back},
};

TEST(ControlsTest, KeyboardAndControllerProduceTheSameControls) {
  const Controls controls;
  for (const Press& press : PRESSES) {
    // Two separate states, so that a missing binding on one device cannot be hidden by the other.
    InputState keyboard, gamepad;
    keyboard.SetKey(press.key, true);
    gamepad.SetGamepadButton(press.button, true);
    const ControlState fromKeys = controls.Read(keyboard);
    const ControlState fromPad = controls.Read(gamepad);
    for (int c = 0; c < CONTROL_COUNT; ++c) {
      // Every other control must stay idle, so a key or button that also drives a second control
      // fails here.
      const bool expected = c == static_cast<int>(press.control);
      EXPECT_EQ(fromKeys.buttons[c].wentDown, expected) << c;
      EXPECT_EQ(fromKeys.buttons[c].held, expected) << c;
      EXPECT_EQ(fromPad.buttons[c].wentDown, expected) << c;
      EXPECT_EQ(fromPad.buttons[c].held, expected) << c;
    }
    EXPECT_EQ(fromKeys.move, glm::vec2(0));
  }
}

TEST(ControlsTest, TheBackKeyGoesDownThenUpAndEachEdgeLastsOneFrame) {
  const Controls controls;
  InputState input;
  input.SetKey(Key::Escape, true);
  EXPECT_TRUE(controls.Read(input).WentDown(Control::Back));
  input.NextFrame();
  ControlState state = controls.Read(input);
  EXPECT_FALSE(state.WentDown(Control::Back));
  EXPECT_TRUE(state.Held(Control::Back));
  input.NextFrame();
  // Set after NextFrame, which clears the edges of the frame before; a change made ahead of it
  // would be lost to this frame.
  input.SetKey(Key::Escape, false);
  state = controls.Read(input);
  EXPECT_TRUE(state.WentUp(Control::Back));
  EXPECT_FALSE(state.Held(Control::Back));
  input.NextFrame();
  EXPECT_FALSE(controls.Read(input).WentUp(Control::Back));
}

TEST(ControlsTest, TwoSourcesOfOneControlMakeOnePress) {
  const Controls controls;
  InputState input;
  input.SetKey(Key::Escape, true);
  input.NextFrame();
  input.SetGamepadButton(GamepadButton::East, true);  // B while Escape is held
  // The button itself has just gone down, but the control was already held through Escape, so its
  // own state has no edge.
  EXPECT_FALSE(controls.Read(input).WentDown(Control::Back));
  input.NextFrame();
  input.SetKey(Key::Escape, false);  // Escape up while B still holds it
  EXPECT_FALSE(controls.Read(input).WentUp(Control::Back));
  EXPECT_TRUE(controls.Read(input).Held(Control::Back));
  input.NextFrame();
  input.SetGamepadButton(GamepadButton::East, false);
  // The control goes up only when the last source holding it lets go.
  EXPECT_TRUE(controls.Read(input).WentUp(Control::Back));
}

TEST(ControlsTest, MoveIsAPureDirection) {
  const Controls controls;
  // Each component of a diagonal of length 1, about 0.707.
  const float d = std::sqrt(0.5f);
  // Keys, stick position and expected direction, with y pointing up. A stick at (0.3, 0.4) has
  // length 0.5, and dividing by it gives (0.6, 0.8). The dead zone goes by that length, not by
  // each axis: (-0.15, 0.15) has length 0.21 and counts as rest.
  const struct {
    std::vector<Key> keys;
    glm::vec2 stick;
    glm::vec2 move;
  } cases[] = {
      {{Key::W}, {0, 0}, {0, 1}},
      {{Key::Down}, {0, 0}, {0, -1}},
      {{Key::W, Key::D}, {0, 0}, {d, d}},        // diagonals are not faster
      {{Key::Left, Key::Up}, {0, 0}, {-d, d}},
      {{Key::A, Key::D}, {0, 0}, {0, 0}},        // opposite keys cancel
      {{}, {0.3f, 0.4f}, {0.6f, 0.8f}},          // a slight push is still a full direction
      {{}, {0.2f, 0.0f}, {0, 0}},                // inside the dead zone
      {{}, {-0.15f, 0.15f}, {0, 0}},             // inside it diagonally too (length 0.21)
      {{}, {-1.0f, 0.0f}, {-1, 0}},
      {{Key::W}, {0.1f, 0.0f}, {0, 1}},          // a resting stick does not bend the keys
  };
  for (const auto& c : cases) {
    InputState input;
    for (Key key : c.keys) input.SetKey(key, true);
    input.SetGamepadAxis(GamepadAxis::LeftX, c.stick.x);
    input.SetGamepadAxis(GamepadAxis::LeftY, c.stick.y);
    const glm::vec2 move = controls.Read(input).move;
    EXPECT_NEAR(move.x, c.move.x, 1e-5f) << c.stick.x << "," << c.stick.y;
    EXPECT_NEAR(move.y, c.move.y, 1e-5f) << c.stick.x << "," << c.stick.y;
  }
}

TEST(ControlsTest, TheTableCanBeReplaced) {
  ControlsConfig config;
  // These bindings replace the default ones as a whole instead of adding to them, so Space no
  // longer attacks below. A binding takes a key or a gamepad button, and movement can be bound to
  // a button too.
  config.bindings = {{Control::Attack, Key::Enter}, {Control::MoveUp, GamepadButton::DPadUp}};
  config.moveX = GamepadAxis::RightX;
  config.moveY = GamepadAxis::RightY;
  const Controls controls(config);
  InputState input;
  input.SetKey(Key::Space, true);
  EXPECT_FALSE(controls.Read(input).Held(Control::Attack));
  input.SetKey(Key::Enter, true);
  input.SetGamepadButton(GamepadButton::DPadUp, true);
  // A full push on the left stick must have no effect now that movement reads the right one;
  // otherwise the direction below would lean to the side.
  input.SetGamepadAxis(GamepadAxis::LeftX, 1.0f);
  const ControlState state = controls.Read(input);
  EXPECT_TRUE(state.Held(Control::Attack));
  EXPECT_EQ(state.move, glm::vec2(0, 1));
  // The button is let go so that the stick alone decides. Its -0.9 still gives a full -1.
  input.SetGamepadButton(GamepadButton::DPadUp, false);
  input.SetGamepadAxis(GamepadAxis::RightX, -0.9f);
  EXPECT_EQ(controls.Read(input).move, glm::vec2(-1, 0));
}

}  // namespace
}  // namespace lf
