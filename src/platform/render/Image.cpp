// RGBA8 image helpers.
#include "platform/render/Image.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace lf {

glm::u8vec4 ToRgba8(const glm::vec4& color) {
  const auto channel = [](float value) {
    // Clamping comes before the cast, so a value beyond 0..1 cannot wrap around in the byte. 0.5
    // becomes 127.5, which lround takes up to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
  };
  return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

Image Image::Filled(int width, int height, const glm::vec4& color) {
  Image image;
  // A negative size counts as 0; cast to size_t it would ask for a huge buffer.
  image.width = std::max(width, 0);
  image.height = std::max(height, 0);
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  const glm::u8vec4 rgba = ToRgba8(color);
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
    image.pixels[i + 0] = rgba.r;
    image.pixels[i + 1] = rgba.g;
    image.pixels[i + 2] = rgba.b;
    image.pixels[i + 3] = rgba.a;
  }
  return image;
}

bool Image::valid() const {
  // The signs are tested first, since -2 by -2 would otherwise pass with 16 bytes.
  return width > 0 && height > 0 &&
         pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

glm::u8vec4 Image::At(int x, int y) const {
  assert(x >= 0 && y >= 0 && x < width && y < height);
  // Pixels before this one, times 4 bytes: in an image 10 wide, (3, 2) starts at byte 92.
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
  return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

void Image::Set(int x, int y, glm::u8vec4 color) {
  assert(x >= 0 && y >= 0 && x < width && y < height);
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
  pixels[i] = color.r;
  pixels[i + 1] = color.g;
  pixels[i + 2] = color.b;
  pixels[i + 3] = color.a;
}

}  // namespace lf
