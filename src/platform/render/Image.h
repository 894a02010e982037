// RGBA8 pixels in memory, top row first: texture uploads, screenshots and read-backs.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>
#include <glm/gtc/type_precision.hpp>

namespace lf {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes, row by row from the top

  // An image of the size with every pixel set to colour (components 0..1, clamped).
  static Image Filled(int width, int height, const glm::vec4& color);

  bool empty() const { return width <= 0 || height <= 0; }
  // True when the pixel buffer holds exactly width * height RGBA pixels.
  bool valid() const;
  glm::u8vec4 At(int x, int y) const;
  void Set(int x, int y, glm::u8vec4 color);
};

// 0..1 colour to 8-bit components, rounded and clamped.
glm::u8vec4 ToRgba8(const glm::vec4& color);

}  // namespace lf
