// The frame's input state: edges that last one frame, pointers from touch and mouse, typed text.
#include "platform/input/InputState.h"

#include <gtest/gtest.h>

#include <limits>

namespace lf {
namespace {

TEST(InputStateTest, KeyEdgesLastOneFrame) {
  InputState input;
  input.SetKey(Key::Space, true);
  EXPECT_TRUE(input.KeyWentDown(Key::Space));
  EXPECT_TRUE(input.KeyHeld(Key::Space));
  input.SetKey(Key::Space, true);  // a repeated down is no new press
  // Ends the frame: the edges are cleared while the held state carries over.
  input.NextFrame();
  EXPECT_FALSE(input.KeyWentDown(Key::Space));
  EXPECT_TRUE(input.KeyHeld(Key::Space));
  input.SetKey(Key::Space, false);
  EXPECT_TRUE(input.KeyWentUp(Key::Space));
  EXPECT_FALSE(input.KeyHeld(Key::Space));
  input.NextFrame();
  EXPECT_FALSE(input.KeyWentUp(Key::Space));
  EXPECT_FALSE(input.key(Key::W).held);
}

TEST(InputStateTest, ATapInsideOneFrameShowsBothEdges) {
  InputState input;
  input.SetKey(Key::E, true);
  input.SetKey(Key::E, false);
  // Both edges are kept apart from the held state, so a press shorter than a frame is not missed
  // although the key is up again when the state is read.
  EXPECT_TRUE(input.KeyWentDown(Key::E));
  EXPECT_TRUE(input.KeyWentUp(Key::E));
  EXPECT_FALSE(input.KeyHeld(Key::E));
  // The key was up when the frame began, so an up edge alone does not prove that it was held
  // before.
  EXPECT_FALSE(input.key(Key::E).heldBefore());
}

TEST(InputStateTest, TouchPointersLiveFromDownToTheFrameAfterUp) {
  InputState input;
  input.PointerDown(1, PointerKind::Touch, {10, 20});
  input.PointerMove(1, PointerKind::Touch, {15, 22});
  auto pointer = input.FindPointer(1);
  ASSERT_TRUE(pointer);
  EXPECT_TRUE(pointer->wentDown && pointer->held);
  // The delta counts from the press within this frame: (15 - 10, 22 - 20).
  EXPECT_EQ(pointer->delta, glm::vec2(5, 2));
  EXPECT_EQ(pointer->pressPosition, glm::vec2(10, 20));

  input.NextFrame();
  input.PointerMove(1, PointerKind::Touch, {25, 22});
  input.PointerUp(1, {30, 30});
  pointer = input.FindPointer(1);
  ASSERT_TRUE(pointer);
  EXPECT_FALSE(pointer->wentDown);
  EXPECT_TRUE(pointer->wentUp);
  EXPECT_FALSE(pointer->held);
  // The delta covers the whole frame, from (15, 22) where the last one ended to (30, 30). The
  // position given with the up counts as movement too.
  EXPECT_EQ(pointer->delta, glm::vec2(15, 8));
  // Only this frame's events are listed; the down went with the frame before.
  ASSERT_EQ(input.pointerEvents().size(), 2u);
  EXPECT_EQ(input.pointerEvents()[0].type, PointerEventType::Move);
  EXPECT_EQ(input.pointerEvents()[1].type, PointerEventType::Up);
  EXPECT_EQ(input.pointerEvents()[1].position, glm::vec2(30, 30));

  input.NextFrame();
  EXPECT_FALSE(input.FindPointer(1));
  EXPECT_TRUE(input.pointerEvents().empty());
  input.PointerMove(1, PointerKind::Touch, {1, 1});  // a finger that is not down is no pointer
  EXPECT_FALSE(input.FindPointer(1));
}

TEST(InputStateTest, TheMouseHoversAndPressesAsPointerZero) {
  InputState input;
  input.PointerMove(MOUSE_POINTER, PointerKind::Mouse, {100, 100});
  // A move alone creates the mouse pointer, unlike a touch, which needs a down first.
  ASSERT_EQ(input.pointers().size(), 1u);
  EXPECT_FALSE(input.pointers()[0].held);
  input.PointerDown(MOUSE_POINTER, PointerKind::Mouse, {100, 100});
  input.PointerUp(MOUSE_POINTER, {100, 100});
  ASSERT_EQ(input.pointerEvents().size(), 2u);  // down then up: a click within one frame
  EXPECT_EQ(input.pointerEvents()[0].type, PointerEventType::Down);
  input.NextFrame();
  ASSERT_TRUE(input.FindPointer(MOUSE_POINTER));  // still hovering
  EXPECT_FALSE(input.FindPointer(MOUSE_POINTER)->wentUp);
}

TEST(InputStateTest, TextCollectsForOneFrame) {
  InputState input;
  input.AddText("Ив");
  input.AddText("ан");
  // The pieces are joined in the order they arrived.
  EXPECT_EQ(input.text(), "Иван");
  input.NextFrame();
  EXPECT_EQ(input.text(), "");
}

TEST(InputStateTest, ReleaseAllLetsGoOfEverything) {
  InputState input;
  input.SetKey(Key::W, true);
  input.SetGamepadButton(GamepadButton::South, true);
  input.SetGamepadAxis(GamepadAxis::LeftX, 0.8f);
  input.PointerDown(3, PointerKind::Touch, {1, 1});
  // Moves the presses into an earlier frame, so the up edges below can only come from ReleaseAll.
  input.NextFrame();
  input.ReleaseAll();
  EXPECT_TRUE(input.KeyWentUp(Key::W));
  EXPECT_TRUE(input.gamepad().button(GamepadButton::South).wentUp);
  EXPECT_EQ(input.gamepad().axis(GamepadAxis::LeftX), 0.0f);
  // The touch is released like a lifted finger: it stays findable for this frame with its up edge
  // set.
  EXPECT_TRUE(input.FindPointer(3)->wentUp);
}

TEST(InputStateTest, AxesAreClampedToTheirRanges) {
  InputState input;
  // Stick axes run from -1 to 1 and triggers from 0 to 1, so -3 becomes -1 and a trigger at -0.5
  // becomes 0.
  input.SetGamepadAxis(GamepadAxis::LeftY, -3.0f);
  input.SetGamepadAxis(GamepadAxis::RightTrigger, -0.5f);
  // NaN compares false with every bound and would slip through a plain clamp, so it has to be
  // turned into 0 separately.
  input.SetGamepadAxis(GamepadAxis::RightX, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(input.gamepad().axis(GamepadAxis::LeftY), -1.0f);
  EXPECT_EQ(input.gamepad().axis(GamepadAxis::RightTrigger), 0.0f);
  EXPECT_EQ(input.gamepad().axis(GamepadAxis::RightX), 0.0f);
}

}  // namespace
}  // namespace lf
