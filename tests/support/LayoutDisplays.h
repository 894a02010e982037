// The displays every screen's layout is checked on: desktop windows and monitors from 720p to 4K
// (16:9, 4:3 and 21:9, at desktop densities), phones of 16:9 and 21:9 (one with a notch) and a
// tablet; and the rectangle tests the layout checks share.
#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/RenderFrame.h"
#include "support/GameTestRuntime.h"

namespace lf::test {

struct LayoutDisplay {
  const char* what;
  glm::vec2 size;       // pixels
  float dpi;
  ScreenRect safeArea;  // of no size: the whole screen
  // The canvas is the layout's smallest (640 x 360 units): screens take their compact forms.
  bool smallestCanvas = false;
};

inline const std::vector<LayoutDisplay>& LayoutDisplays() {
  static const std::vector<LayoutDisplay> displays{
      {"720p window, 96 dpi", {1280, 720}, 96, {}},
      {"1080p monitor, 92 dpi", {1920, 1080}, 92, {}},
      {"1080p window, 96 dpi", {1920, 1080}, 96, {}},
      {"1440p monitor, 109 dpi", {2560, 1440}, 109, {}},
      {"4K monitor, 163 dpi", {3840, 2160}, 163, {}},
      {"4:3 monitor, 96 dpi", {1024, 768}, 96, {}},
      {"21:9 monitor, 110 dpi", {3440, 1440}, 110, {}},
      {"21:9 phone with a notch, 400 dpi", {2400, 1080}, 400, {100, 0, 2200, 1040}},
      {"16:9 phone, 320 dpi", {1280, 720}, 320, {}, true},
      {"4:3 tablet, 264 dpi", {2048, 1536}, 264, {}},
  };
  return displays;
}

// The runtime's screen becomes the display.
inline void UseDisplay(GameTestRuntime& game, const LayoutDisplay& display) {
  game.screen().size = display.size;
  game.screen().dpi = display.dpi;
  game.screen().safeArea = display.safeArea;
}

// Inner lies within outer (half a pixel of rounding allowed).
inline bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
  const float e = 0.5f;
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
         inner.y + inner.height <= outer.y + outer.height + e;
}

// The two share some area (touching edges do not).
inline bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace lf::test
