// The screen the interface is laid out on: its size in pixels, its density and the safe area (the
// part not covered by notches and rounded corners). The app updates it every frame and installs it
// as the runtime's UiScreen service; tests set it directly.
#pragma once

#include <glm/vec2.hpp>

#include "platform/render/RenderFrame.h"

namespace lf {

struct UiScreen {
  // What a desktop monitor reports when it reports nothing better.
  static constexpr float DEFAULT_DPI = 96.0f;

  glm::vec2 size{1280.0f, 720.0f};  // drawable pixels
  float dpi = DEFAULT_DPI;          // pixels per inch
  ScreenRect safeArea{};            // pixels from the top-left; of no size: the whole screen

  // The safe area, or the whole screen when none is set; always inside the screen.
  ScreenRect SafeAreaOrScreen() const;
  // The screen's physical height in inches (what a scaler matches on).
  float PhysicalHeightInches() const { return dpi > 0.0f ? size.y / dpi : 0.0f; }
};

}  // namespace lf
