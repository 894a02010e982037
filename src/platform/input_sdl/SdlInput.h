// Turns SDL events into the input state: keys by their place on the keyboard, the mouse and
// touches as pointers in screen pixels, typed text, and game controllers opened as they are
// plugged in.
#pragma once

#include <array>
#include <map>
#include <utility>
#include <memory>

#include <glm/vec2.hpp>

#include "platform/input/InputState.h"

union SDL_Event;
struct _SDL_GameController;

namespace lf {

struct SdlInputOptions {
  // Starts SDL's game-controller subsystem and opens controllers as they appear. Off, controller
  // events are still read (tests feed them), but no device is opened.
  bool openControllers = true;
};

class SdlInput {
 public:
  explicit SdlInput(SdlInputOptions options = {});
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // The window's size in its own units and its drawable's size in pixels: mouse positions come
  // in window units and touches in 0..1 of the window, and both become drawable pixels (the
  // renderer's screen-quad coordinates). Call on start and whenever the window is resized.
  void SetViewport(glm::ivec2 windowSize, glm::ivec2 drawableSize);

  // Before the frame's events: clears last frame's edges, deltas and text.
  void BeginFrame();
  // Every SDL event of the frame (attach to Window::SetRawEventHook); others are ignored.
  void HandleEvent(const SDL_Event& event);
  // After the frame's events: settles the controller sticks across all attached controllers.
  // state() is then the frame's whole input.
  void EndFrame();

  const InputState& state() const { return state_; }
  InputState& state() { return state_; }
  int connectedControllers() const { return static_cast<int>(controllers_.size()); }

 private:
  struct ControllerCloser {
    void operator()(_SDL_GameController* controller) const;
  };
  struct Controller {
    std::unique_ptr<_SDL_GameController, ControllerCloser> device;  // null when not opened here
    std::array<bool, GAMEPAD_BUTTON_COUNT> held{};
    std::array<float, GAMEPAD_AXIS_COUNT> axes{};
  };

  void HandleKey(const SDL_Event& event);
  void HandleMouse(const SDL_Event& event);
  void HandleTouch(const SDL_Event& event);
  void HandleControllerAdded(int deviceIndex);
  void HandleControllerRemoved(int instanceId);
  void HandleControllerButton(int instanceId, int sdlButton, bool down);
  void HandleControllerAxis(int instanceId, int sdlAxis, int value);
  Controller& ControllerOf(int instanceId);
  bool AnyControllerHolds(int button) const;
  using FingerKey = std::pair<long long, long long>;  // SDL touch device id, finger id
  glm::vec2 FromWindowUnits(glm::vec2 position) const;

  SdlInputOptions options_;
  bool controllerSubsystem_ = false;
  InputState state_;
  glm::vec2 windowSize_{1.0f};
  glm::vec2 drawableSize_{1.0f};
  std::map<int, Controller> controllers_;  // by SDL joystick instance id
  std::map<FingerKey, PointerId> fingers_;  // touches on the screen, to their pointer ids
  PointerId nextTouchPointer_ = MOUSE_POINTER + 1;
};

}  // namespace lf
