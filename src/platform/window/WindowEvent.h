// What the window tells the app loop: quitting, going to the background and back, resizing.
#pragma once

#include <glm/vec2.hpp>

namespace lf {

enum class WindowEventType {
  QuitRequested,     // the window was closed or the system is ending the app: a save point
  WentToBackground,  // minimised, hidden, lost focus, or the app was sent to the background: a save point
  CameToForeground,  // shown, restored and focused again
  Resized,           // the drawable changed size
};

struct WindowEvent {
  WindowEventType type = WindowEventType::QuitRequested;
  glm::ivec2 drawableSize{0};  // pixels, for Resized
};

}  // namespace lf
