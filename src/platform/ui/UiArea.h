// A rectangle in a canvas's units with y growing upwards (the layout space of the toolkit), and
// the conversions between it and screen pixels (top-left origin, y down, as pointers and quads).
#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "platform/render/RenderFrame.h"

namespace lf {

struct UiArea {
  glm::vec2 min{0.0f};   // bottom-left corner
  glm::vec2 size{0.0f};

  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  // Edges included, so neighbouring rectangles both contain a point on their shared edge.
  bool Contains(glm::vec2 point) const {
    return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
  }
  friend bool operator==(const UiArea&, const UiArea&) = default;
};

// How a canvas maps onto the screen: scale = pixels per canvas unit.
struct UiCanvasMapping {
  float scale = 1.0f;
  glm::vec2 screenSize{0.0f};  // pixels

  glm::vec2 canvasSize() const { return scale > 0.0f ? screenSize / scale : glm::vec2(0.0f); }
  ScreenRect ToScreen(const UiArea& area) const {
    return {area.min.x * scale, screenSize.y - area.max().y * scale, area.size.x * scale, area.size.y * scale};
  }
  glm::vec2 ToCanvas(glm::vec2 screenPoint) const {
    return {screenPoint.x / scale, (screenSize.y - screenPoint.y) / scale};
  }
  glm::vec2 ToScreen(glm::vec2 canvasPoint) const {
    return {canvasPoint.x * scale, screenSize.y - canvasPoint.y * scale};
  }
};

inline bool ScreenRectContains(const ScreenRect& rect, glm::vec2 point) {
  return point.x >= rect.x && point.y >= rect.y && point.x <= rect.x + rect.width && point.y <= rect.y + rect.height;
}

// The overlap of two screen rectangles (of zero size when they do not meet).
inline ScreenRect IntersectScreenRects(const ScreenRect& a, const ScreenRect& b) {
  const float left = a.x > b.x ? a.x : b.x;
  const float top = a.y > b.y ? a.y : b.y;
  const float right = (a.x + a.width) < (b.x + b.width) ? a.x + a.width : b.x + b.width;
  const float bottom = (a.y + a.height) < (b.y + b.height) ? a.y + a.height : b.y + b.height;
  return {left, top, right > left ? right - left : 0.0f, bottom > top ? bottom - top : 0.0f};
}

inline std::optional<ScreenRect> IntersectClips(const std::optional<ScreenRect>& a, const ScreenRect& b) {
  return a ? IntersectScreenRects(*a, b) : b;
}

}  // namespace lf
