// RGBA8 pixels of a generator preview, top row first; the tool writes it as a PNG.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/data/Direction.h"

namespace lf {

struct PreviewImage {
  using Color = std::array<std::uint8_t, 4>;  // r, g, b, a

  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes, row by row from the top

  PreviewImage() = default;
  PreviewImage(int width, int height, Color fill);

  Color At(int x, int y) const;
  // Fills the rectangle [x, x + w) x [y, y + h) in pixel rows from the top, clipped to the image.
  void FillRect(int x, int y, int w, int h, Color color);
};

// The colour of the picture where there is no room.
inline constexpr PreviewImage::Color PREVIEW_BACKGROUND{24, 24, 28, 255};

// Draws a grid of width x height cells, `cellPixels` each, y growing upward (row 0 of the grid at
// the bottom of the image): a cell with a colour is drawn as an inset square, and for each side
// where `door(x, y, direction)` holds a bar joins it to the neighbour on that side.
PreviewImage RenderGrid(int width, int height, int cellPixels,
                        const std::function<std::optional<PreviewImage::Color>(int x, int y)>& cellColor,
                        const std::function<bool(int x, int y, Direction direction)>& door);

}  // namespace lf
