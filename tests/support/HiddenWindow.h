// A hidden OpenGL window for the tests that draw screens and read the pictures back: no vsync and
// no high-density scaling, so the drawable is exactly `size` pixels.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/window/Window.h"

namespace lf::test {

// Nothing (and why in `error`) on a machine without OpenGL 3.3.
inline std::unique_ptr<Window> OpenHiddenWindow(glm::ivec2 size, std::string& error) {
  WindowConfig config;
  config.title = "Lanternfall test";
  config.size = size;
  config.hidden = true;
  config.vsync = false;
  config.highDpi = false;
  return Window::Open(config, error);
}

}  // namespace lf::test
