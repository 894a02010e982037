// SDL keyboard, mouse, touch, text and game-controller events into the input state.
#include "platform/input_sdl/SdlInput.h"

#include <SDL.h>

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/log/Log.h"

namespace lf {
namespace {

// Feeds an InputState from SDL events. A frame runs BeginFrame, then HandleEvent for each event,
// then EndFrame, and only after that is the state complete. Keys, text, pointers and controller
// buttons go to state_ as their events arrive, while stick and trigger values wait in controllers_
// until EndFrame merges them. controllers_ keeps what each pad holds, so several pads can act as
// one, and fingers_ ties a touch's later events to the pointer id it got when it went down. The
// tables below map SDL's codes to the game's own.
struct ScancodeKey {
  SDL_Scancode scancode;
  Key key;
};

// Keys by their place on the keyboard; letters and digits follow from SDL's contiguous ranges.
constexpr ScancodeKey NAMED_KEYS[] = {
    {SDL_SCANCODE_UP, Key::Up},         {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_LEFT, Key::Left},     {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_SPACE, Key::Space},   {SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_KP_ENTER, Key::Enter}, {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_AC_BACK, Key::Escape},  // a phone's back key
    {SDL_SCANCODE_TAB, Key::Tab},       {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_0, Key::Digit0},
};

// Offsets within a range carry over, so SDL_SCANCODE_C, two past A, becomes Key::A + 2. This needs
// Key to list its letters, and Digit1 to Digit9, in unbroken ascending order. A scancode with no
// mapping gives nullopt, and HandleKey drops it.
std::optional<Key> KeyOf(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
  }
  // SDL places 0 after 9, not before 1, so this range stops at 9 and Digit0 comes from the table.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return static_cast<Key>(static_cast<int>(Key::Digit1) + (scancode - SDL_SCANCODE_1));
  }
  for (const ScancodeKey& named : NAMED_KEYS) {
    if (named.scancode == scancode) return named.key;
  }
  return std::nullopt;
}

struct ControllerButton {
  SDL_GameControllerButton sdl;
  GamepadButton button;
};

// A button without a row here is ignored by HandleControllerButton.
constexpr ControllerButton CONTROLLER_BUTTONS[] = {
    {SDL_CONTROLLER_BUTTON_A, GamepadButton::South},
    {SDL_CONTROLLER_BUTTON_B, GamepadButton::East},
    {SDL_CONTROLLER_BUTTON_X, GamepadButton::West},
    {SDL_CONTROLLER_BUTTON_Y, GamepadButton::North},
    {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Back},
    {SDL_CONTROLLER_BUTTON_GUIDE, GamepadButton::Guide},
    {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, GamepadButton::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, GamepadButton::RightStick},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DPadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::DPadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DPadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::DPadRight},
};

struct ControllerAxis {
  SDL_GameControllerAxis sdl;
  GamepadAxis axis;
  float scale;  // SDL's sticks grow downwards; ours grow upwards
};

constexpr ControllerAxis CONTROLLER_AXES[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, GamepadAxis::LeftX, 1.0f},
    {SDL_CONTROLLER_AXIS_LEFTY, GamepadAxis::LeftY, -1.0f},
    {SDL_CONTROLLER_AXIS_RIGHTX, GamepadAxis::RightX, 1.0f},
    {SDL_CONTROLLER_AXIS_RIGHTY, GamepadAxis::RightY, -1.0f},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, GamepadAxis::LeftTrigger, 1.0f},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, GamepadAxis::RightTrigger, 1.0f},
};

}  // namespace

void SdlInput::ControllerCloser::operator()(_SDL_GameController* controller) const {
  SDL_GameControllerClose(controller);
}

// With openControllers off, controllerSubsystem_ stays false, which makes HandleControllerAdded
// return early and the destructor leave SDL's subsystem alone.
SdlInput::SdlInput(SdlInputOptions options) : options_(options) {
  if (!options_.openControllers) return;
  controllerSubsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!controllerSubsystem_) {
    Log::Warning(std::string("Game controllers are unavailable: ") + SDL_GetError());
  }
}

SdlInput::~SdlInput() {
  controllers_.clear();  // closes them while the subsystem still runs
  // SDL counts subsystem starts, so quit only when our own start succeeded; an extra quit could
  // stop it for another user.
  if (controllerSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::SetViewport(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  // The floor of 1 keeps FromWindowUnits from dividing by zero when a window reports a size of 0.
  windowSize_ = glm::max(glm::vec2(windowSize), glm::vec2(1.0f));
  drawableSize_ = glm::max(glm::vec2(drawableSize), glm::vec2(1.0f));
}

void SdlInput::BeginFrame() { state_.NextFrame(); }

void SdlInput::EndFrame() {
  // Several controllers may be attached (a pad and a phone's built-in one): each stick takes the
  // largest deflection among them, so a resting pad never cancels a moving one.
  for (const ControllerAxis& mapping : CONTROLLER_AXES) {
    const int axis = static_cast<int>(mapping.axis);
    float value = 0.0f;
    for (const auto& [id, controller] : controllers_) {
      // Magnitudes are compared but the signed value is kept: 0.3 on one pad and -0.8 on another
      // give -0.8. With no pads the axis settles at 0.
      if (std::abs(controller.axes[axis]) > std::abs(value)) value = controller.axes[axis];
    }
    state_.SetGamepadAxis(mapping.axis, value);
  }
  // Counts entries, not opened devices, so a pad known only from its button or axis events also
  // counts as connected.
  state_.SetGamepadConnected(!controllers_.empty());
}

void SdlInput::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(event);
      break;
    case SDL_TEXTINPUT:
      state_.AddText(event.text.text);
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandleMouse(event);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleTouch(event);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index, whereas in the removal, button and axis events it is the
      // joystick instance id that keys controllers_.
      HandleControllerAdded(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      HandleControllerRemoved(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      HandleControllerButton(event.cbutton.which, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      HandleControllerAxis(event.caxis.which, event.caxis.axis, event.caxis.value);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys let go while another window has focus would never be reported up.
        state_.ReleaseAll();
        // A finger still on the screen is forgotten, so its later motion and up events find no
        // entry and are skipped until it goes down again.
        fingers_.clear();
        // The per-pad copies must be cleared too, or AnyControllerHolds would still see the old
        // presses and EndFrame would write the old stick values back. The entries stay, so the
        // pads remain connected.
        for (auto& [id, controller] : controllers_) {
          controller.held.fill(false);
          controller.axes.fill(0.0f);
        }
      }
      break;
    default:
      break;
  }
}

void SdlInput::HandleKey(const SDL_Event& event) {
  if (event.key.repeat) return;  // held keys repeat as text, not as new presses
  if (const std::optional<Key> key = KeyOf(event.key.keysym.scancode)) {
    state_.SetKey(*key, event.type == SDL_KEYDOWN);
  }
}

// With an 800x600 window and a 1600x1200 drawable the factor is 2, so (100, 50) becomes (200,
// 100).
glm::vec2 SdlInput::FromWindowUnits(glm::vec2 position) const {
  return position * (drawableSize_ / windowSize_);
}

void SdlInput::HandleMouse(const SDL_Event& event) {
  // SDL also reports each touch as a mouse; the touch itself is already a pointer.
  if (event.type == SDL_MOUSEMOTION) {
    if (event.motion.which == SDL_TOUCH_MOUSEID) return;
    state_.PointerMove(MOUSE_POINTER, PointerKind::Mouse, FromWindowUnits({event.motion.x, event.motion.y}));
    return;
  }
  if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
  const glm::vec2 position = FromWindowUnits({event.button.x, event.button.y});
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    state_.PointerDown(MOUSE_POINTER, PointerKind::Mouse, position);
  } else {
    state_.PointerUp(MOUSE_POINTER, position);
  }
}

void SdlInput::HandleTouch(const SDL_Event& event) {
  const SDL_TouchFingerEvent& touch = event.tfinger;
  if (touch.touchId == SDL_MOUSE_TOUCHID) return;  // a mouse SDL reports as a touch as well
  const FingerKey key{touch.touchId, touch.fingerId};
  // Touches arrive as fractions of the window, so x = 0.5 on a drawable 1600 wide is pixel 800.
  const glm::vec2 position = glm::vec2(touch.x, touch.y) * drawableSize_;
  if (event.type == SDL_FINGERDOWN) {
    // A repeated down for a known finger keeps its id. Otherwise it takes the next number, which
    // is not reused after the finger lifts: a first touch gets 1, the following one 2.
    auto [entry, added] = fingers_.try_emplace(key, nextTouchPointer_);
    if (added) ++nextTouchPointer_;
    state_.PointerDown(entry->second, PointerKind::Touch, position);
    return;
  }
  const auto found = fingers_.find(key);
  if (found == fingers_.end()) return;
  if (event.type == SDL_FINGERMOTION) {
    state_.PointerMove(found->second, PointerKind::Touch, position);
  } else {
    state_.PointerUp(found->second, position);
    // Erased last, because PointerUp still reads the id through `found`.
    fingers_.erase(found);
  }
}

void SdlInput::HandleControllerAdded(int deviceIndex) {
  if (!controllerSubsystem_) return;
  SDL_GameController* opened = SDL_GameControllerOpen(deviceIndex);
  if (!opened) {
    Log::Warning(std::string("A game controller failed to open: ") + SDL_GetError());
    return;
  }
  const int instanceId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(opened));
  Controller& controller = ControllerOf(instanceId);
  // SDL counts opens of the same device, so closing here gives back only the extra one and the
  // stored handle stays valid. An entry made earlier by a button or axis event has no device yet
  // and goes on to receive this one.
  if (controller.device) {
    SDL_GameControllerClose(opened);  // reported again (SDL lists attached pads at start up)
    return;
  }
  controller.device.reset(opened);
  const char* name = SDL_GameControllerName(opened);
  Log::Info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
}

void SdlInput::HandleControllerRemoved(int instanceId) {
  const auto found = controllers_.find(instanceId);
  if (found == controllers_.end()) return;
  // Copied before the erase destroys the entry and closes its device. The erase must precede the
  // loop so that AnyControllerHolds asks only the remaining pads. Sticks need nothing here, since
  // EndFrame recomputes them.
  const std::array<bool, GAMEPAD_BUTTON_COUNT> held = found->second.held;
  controllers_.erase(found);
  for (int b = 0; b < GAMEPAD_BUTTON_COUNT; ++b) {
    if (held[b] && !AnyControllerHolds(b)) state_.SetGamepadButton(static_cast<GamepadButton>(b), false);
  }
  Log::Info("Game controller disconnected");
}

// Creates an entry with no device, nothing held and axes at 0 when the id is new, so events are
// recorded even for a pad that was not opened here.
SdlInput::Controller& SdlInput::ControllerOf(int instanceId) { return controllers_[instanceId]; }

bool SdlInput::AnyControllerHolds(int button) const {
  return std::any_of(controllers_.begin(), controllers_.end(),
                     [button](const auto& entry) { return entry.second.held[button]; });
}

void SdlInput::HandleControllerButton(int instanceId, int sdlButton, bool down) {
  const auto mapping = std::find_if(std::begin(CONTROLLER_BUTTONS), std::end(CONTROLLER_BUTTONS),
                                    [sdlButton](const ControllerButton& m) { return m.sdl == sdlButton; });
  if (mapping == std::end(CONTROLLER_BUTTONS)) return;
  const int button = static_cast<int>(mapping->button);
  // Recorded before the query below, which reads it. If two pads hold South and one lets go, South
  // stays down until the other does too.
  ControllerOf(instanceId).held[button] = down;
  // The game sees one controller: a button is held while any attached controller holds it.
  state_.SetGamepadButton(mapping->button, AnyControllerHolds(button));
}

void SdlInput::HandleControllerAxis(int instanceId, int sdlAxis, int value) {
  const auto mapping = std::find_if(std::begin(CONTROLLER_AXES), std::end(CONTROLLER_AXES),
                                    [sdlAxis](const ControllerAxis& m) { return m.sdl == sdlAxis; });
  if (mapping == std::end(CONTROLLER_AXES)) return;
  // SDL's range is -32768 to 32767, so the lowest value would land just past -1 without the clamp.
  // A left stick pushed fully up reads -32768, clamps to -1 and is stored as +1 after the -1
  // scale.
  const float normalised = std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
  ControllerOf(instanceId).axes[static_cast<int>(mapping->axis)] = normalised * mapping->scale;
}

}  // namespace lf
