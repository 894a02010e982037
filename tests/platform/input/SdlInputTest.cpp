// SDL events into the input state, fed as synthetic events: no window or device is needed.
#include "platform/input_sdl/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/input/Controls.h"
#include "platform/log/Log.h"

namespace lf {
namespace {

// The event starts zeroed, so fields the tests do not name have a known value. Only the scancode
// is filled in, never the keycode, so a key can be recognised only by its physical place.
SDL_Event KeyEvent(SDL_Scancode scancode, bool down, bool repeat = false) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.scancode = scancode;
  event.key.repeat = repeat;
  return event;
}

// Positions are in window units, as SDL sends them. The device id 0 stands for an ordinary mouse;
// SDL_TOUCH_MOUSEID in its place marks a mouse event that SDL made out of a touch.
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.which = which;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.which = which;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

// Finger positions are fractions of the window, 0 to 1 on both axes, unlike the mouse's window
// units. Touch device 1 stands for a real touch screen; SDL_MOUSE_TOUCHID marks a touch that SDL
// made out of a mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = touch;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

// The id is SDL's instance id of a controller, which tells two controllers apart for as long as
// they are connected.
SDL_Event ControllerButton(SDL_JoystickID which, SDL_GameControllerButton button, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  event.cbutton.which = which;
  event.cbutton.button = static_cast<Uint8>(button);
  return event;
}

SDL_Event ControllerAxis(SDL_JoystickID which, SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event event{};
  event.type = SDL_CONTROLLERAXISMOTION;
  event.caxis.which = which;
  event.caxis.axis = static_cast<Uint8>(axis);
  event.caxis.value = value;
  return event;
}

class SdlInputTest : public ::testing::Test {
 protected:
  // With openControllers off, button and axis events count for ids that no real device stands
  // behind, such as 3 and 4 below. The viewport is a 640x360 window with 1280x720 drawable pixels,
  // so a window unit is 2 pixels; every expected position in these tests rests on that.
  SdlInputTest() : input({.openControllers = false}) { input.SetViewport({640, 360}, {1280, 720}); }

  // Runs one whole input frame. Events in one list share a frame; presses, releases and typed text
  // are reported for that frame only, so a later call, even with an empty list, shows what has
  // been dropped and what is still held.
  void Frame(std::initializer_list<SDL_Event> events) {
    input.BeginFrame();
    for (const SDL_Event& event : events) input.HandleEvent(event);
    input.EndFrame();
  }

  SdlInput input;
};

TEST_F(SdlInputTest, KeysArriveByTheirPlaceAndRepeatsAreNoPresses) {
  Frame({KeyEvent(SDL_SCANCODE_W, true), KeyEvent(SDL_SCANCODE_ESCAPE, true), KeyEvent(SDL_SCANCODE_2, true),
         KeyEvent(SDL_SCANCODE_F7, true)});
  EXPECT_TRUE(input.state().KeyWentDown(Key::W));
  EXPECT_TRUE(input.state().KeyWentDown(Key::Escape));
  EXPECT_TRUE(input.state().KeyWentDown(Key::Digit2));
  // SDL repeats the down event while a key is held. The first frame's press has expired by now,
  // and the repeat must not raise it again, though the key still counts as held.
  Frame({KeyEvent(SDL_SCANCODE_W, true, true)});
  EXPECT_FALSE(input.state().KeyWentDown(Key::W));
  EXPECT_TRUE(input.state().KeyHeld(Key::W));
  Frame({KeyEvent(SDL_SCANCODE_W, false), KeyEvent(SDL_SCANCODE_AC_BACK, true)});
  EXPECT_TRUE(input.state().KeyWentUp(Key::W));
  EXPECT_TRUE(input.state().KeyHeld(Key::Escape));  // a phone's back key is Escape too
}

TEST_F(SdlInputTest, TheMouseIsPointerZeroInDrawablePixels) {
  // The motion alone makes the mouse known as a pointer; the right button goes along to show that
  // it leaves the pointer unpressed.
  Frame({MouseMotion(100, 50), MouseButton(true, 100, 50, SDL_BUTTON_RIGHT)});
  auto mouse = input.state().FindPointer(MOUSE_POINTER);
  ASSERT_TRUE(mouse);
  EXPECT_EQ(mouse->position, glm::vec2(200, 100));  // 2 pixels per window unit
  EXPECT_FALSE(mouse->held);  // only the left button presses
  Frame({MouseButton(true, 110, 50), MouseMotion(120, 60)});
  mouse = input.state().FindPointer(MOUSE_POINTER);
  EXPECT_TRUE(mouse->wentDown && mouse->held);
  EXPECT_EQ(mouse->kind, PointerKind::Mouse);
  // The delta spans the whole frame, from where the previous one left the mouse: (100, 50) to
  // (120, 60) is (20, 10) window units, so (40, 20) pixels. The button's own position on the way,
  // (110, 50), neither adds to it nor resets it.
  EXPECT_EQ(mouse->delta, glm::vec2(40, 20));
  Frame({MouseButton(false, 120, 60)});
  EXPECT_TRUE(input.state().FindPointer(MOUSE_POINTER)->wentUp);
}

TEST_F(SdlInputTest, TouchesArePointersInDrawablePixels) {
  Frame({Finger(SDL_FINGERDOWN, 11, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 12, 0.25f, 1.0f)});
  ASSERT_EQ(input.state().pointers().size(), 2u);
  // Taken by value, because the ids are needed again after the next Frame has changed the list.
  const Pointer first = input.state().pointers()[0];
  const Pointer second = input.state().pointers()[1];
  EXPECT_EQ(first.kind, PointerKind::Touch);
  EXPECT_NE(first.id, MOUSE_POINTER);
  EXPECT_NE(first.id, second.id);
  // 0.5 of 1280 by 720 gives (640, 360), and for the second finger 0.25 and 1.0 give (320, 720).
  EXPECT_EQ(first.position, glm::vec2(640, 360));
  EXPECT_EQ(second.position, glm::vec2(320, 720));
  Frame({Finger(SDL_FINGERMOTION, 11, 0.5f, 0.25f), Finger(SDL_FINGERUP, 12, 0.25f, 1.0f)});
  // The y fraction goes from 0.5 to 0.25, which is 360 to 180 pixels and so -180; up is negative
  // here, as y grows downwards.
  EXPECT_EQ(input.state().FindPointer(first.id)->delta, glm::vec2(0, -180));
  EXPECT_TRUE(input.state().FindPointer(second.id)->wentUp);
  // A lifted finger stays in the list for the frame of its release, so that wentUp can be read,
  // and is gone one frame later.
  Frame({});
  EXPECT_EQ(input.state().pointers().size(), 1u);
}

TEST_F(SdlInputTest, TouchesAreNotCountedTwiceAsMouseEvents) {
  // SDL can mirror touches as mouse events and mouse events as touches. The mouse events here sit
  // on the first finger, 64 of 640 and 36 of 360 being 0.1 each, and the second finger is a
  // mirrored mouse. Only the real touch may become a pointer.
  Frame({Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), MouseMotion(64, 36, SDL_TOUCH_MOUSEID),
         MouseButton(true, 64, 36, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
         Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f, SDL_MOUSE_TOUCHID)});
  ASSERT_EQ(input.state().pointers().size(), 1u);
  EXPECT_EQ(input.state().pointers()[0].kind, PointerKind::Touch);
}

TEST_F(SdlInputTest, TypedTextArrivesAsUtf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // The event holds its text in a small fixed array. The two Cyrillic letters take 4 bytes in
  // UTF-8 plus the closing zero, so the copy fits.
  std::strcpy(event.text.text, "Ёж");
  Frame({event});
  EXPECT_EQ(input.state().text(), "Ёж");
  Frame({});
  EXPECT_EQ(input.state().text(), "");
}

TEST_F(SdlInputTest, ControllersAreMergedIntoOneGamepad) {
  LogCapture log;
  // Both controllers press B, while the left stick's Y comes from controller 3 and its X from
  // controller 4, so the merged pad has to take its values from both.
  Frame({ControllerButton(3, SDL_CONTROLLER_BUTTON_B, true), ControllerButton(4, SDL_CONTROLLER_BUTTON_B, true),
         ControllerAxis(3, SDL_CONTROLLER_AXIS_LEFTY, -32768), ControllerAxis(4, SDL_CONTROLLER_AXIS_LEFTX, 8000),
         ControllerAxis(3, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767)});
  const GamepadState& pad = input.state().gamepad();
  EXPECT_TRUE(pad.connected);
  EXPECT_TRUE(pad.button(GamepadButton::East).wentDown);
  // By the divisor 32767 of the next check, 32768 would come out slightly above 1, yet the result
  // has to be exactly 1.
  EXPECT_EQ(pad.axis(GamepadAxis::LeftY), 1.0f);  // SDL's up is negative; ours is positive
  EXPECT_NEAR(pad.axis(GamepadAxis::LeftX), 8000.0f / 32767.0f, 1e-6f);
  EXPECT_EQ(pad.axis(GamepadAxis::LeftTrigger), 1.0f);
  // Follows the button one layer further: the east button also arrives as the Back control.
  EXPECT_TRUE(Controls().Read(input.state()).WentDown(Control::Back));

  Frame({ControllerButton(3, SDL_CONTROLLER_BUTTON_B, false)});
  EXPECT_TRUE(input.state().gamepad().button(GamepadButton::East).held);  // controller 4 holds it
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  // Removing a controller must drop what it alone contributed: its B was the last one held, so the
  // button goes up, and its X deflection returns to 0. Controller 3 remains, hence the count of 1.
  removed.cdevice.which = 4;
  Frame({removed});
  EXPECT_TRUE(input.state().gamepad().button(GamepadButton::East).wentUp);
  EXPECT_EQ(input.state().gamepad().axis(GamepadAxis::LeftX), 0.0f);
  EXPECT_EQ(input.connectedControllers(), 1);
}

TEST_F(SdlInputTest, LosingFocusLetsGoOfEverything) {
  Frame({KeyEvent(SDL_SCANCODE_D, true), Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f),
         ControllerButton(1, SDL_CONTROLLER_BUTTON_A, true)});
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // No key up, finger up or button up is sent with the focus loss; the input has to make the
  // releases itself, or they would stay held while the window is away.
  Frame({focus});
  EXPECT_TRUE(input.state().KeyWentUp(Key::D));
  EXPECT_FALSE(input.state().gamepad().button(GamepadButton::South).held);
  ASSERT_EQ(input.state().pointers().size(), 1u);
  EXPECT_TRUE(input.state().pointers()[0].wentUp);
  Frame({Finger(SDL_FINGERUP, 5, 0.5f, 0.5f)});  // the late up of a forgotten finger is ignored
  EXPECT_TRUE(input.state().pointers().empty());
}

TEST(SdlInputDeviceTest, OpensTheControllerSubsystemWithoutAWindow) {
  LogCapture log;
  // Unlike the fixture, this input is built with its default options and gets the event outside a
  // frame. For an added device SDL's number is a device index, not an instance id. A device that
  // cannot be opened must not be counted.
  SdlInput input;
  SDL_Event added{};
  added.type = SDL_CONTROLLERDEVICEADDED;
  added.cdevice.which = 42;  // no such device here
  input.HandleEvent(added);
  EXPECT_EQ(input.connectedControllers(), 0);
}

}  // namespace
}  // namespace lf
