// How a text is set: font size and weight, colour, alignment in its rectangle, wrapping, spacing.
#pragma once

#include <glm/vec4.hpp>

namespace lf {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
  int fontSize = 20;  // pixels per em (DejaVu Sans lines are about 1.2 em apart)
  bool bold = false;
  glm::vec4 color{1.0f};  // straight alpha, components 0..1
  HorizontalAlign horizontal = HorizontalAlign::Left;
  VerticalAlign vertical = VerticalAlign::Top;
  bool wrap = true;          // break lines at spaces (and inside words too long for a line)
  float lineSpacing = 1.0f;  // distance between lines as a multiple of the font's line height
};

// Font sizes outside this range are clamped (a 0 or negative size from content is bad input).
constexpr int MIN_FONT_SIZE = 1;
constexpr int MAX_FONT_SIZE = 512;

}  // namespace lf
