/*
 * Holds an RGBA pixel buffer and draws a grid of rooms and door bars into it. RenderGrid asks its
 * two callbacks for the colour and doors of each cell and paints through FillRect, so it needs no
 * knowledge of what the cells mean.
 */
#include "generation/layout/PreviewImage.h"

#include <algorithm>
#include <cassert>

namespace lf {

PreviewImage::PreviewImage(int width, int height, Color fill) : width(width), height(height) {
  assert(width >= 0 && height >= 0);
  pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (std::size_t i = 0; i < pixels.size(); i += 4)
    std::copy(fill.begin(), fill.end(), pixels.begin() + static_cast<long>(i));
}

PreviewImage::Color PreviewImage::At(int x, int y) const {
  assert(x >= 0 && y >= 0 && x < width && y < height);
  // Four bytes per pixel: in an image 10 wide, pixel (2, 1) starts at byte 48.
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

void PreviewImage::FillRect(int x, int y, int w, int h, Color color) {
  // Clipping both ends first keeps the writes inside the buffer: x = -2 with w = 5 fills columns 0
  // to 2, and a rectangle wholly outside fills nothing.
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
  for (int row = y0; row < y1; ++row) {
    for (int column = x0; column < x1; ++column) {
      const std::size_t i =
          (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column)) * 4;
      std::copy(color.begin(), color.end(), pixels.begin() + static_cast<long>(i));
    }
  }
}

PreviewImage RenderGrid(int width, int height, int cellPixels,
                        const std::function<std::optional<PreviewImage::Color>(int x, int y)>& cellColor,
                        const std::function<bool(int x, int y, Direction direction)>& door) {
  constexpr PreviewImage::Color DOOR{150, 120, 80, 255};
  // At 16 pixels per cell the inset is 2, the room square 12 and the bar 5. The minimum of 4 still
  // leaves a square of 2 pixels inside an inset of 1.
  const int cell = std::max(cellPixels, 4);
  const int inset = std::max(cell / 6, 1);
  const int bar = std::max(cell / 3, 1);
  PreviewImage image(std::max(width, 0) * cell, std::max(height, 0) * cell, PREVIEW_BACKGROUND);
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      const std::optional<PreviewImage::Color> color = cellColor(x, y);
      if (!color) continue;
      const int left = x * cell;
      // In a grid 3 high with 16-pixel cells, y = 0 starts at pixel row 32 and y = 2 at row 0.
      const int top = (height - 1 - y) * cell;  // y grows upward, image rows downward
      image.FillRect(left + inset, top + inset, cell - 2 * inset, cell - 2 * inset, *color);
      // Centres the bar along the side: with a cell of 16 and a bar of 5 it covers pixels 5 to 9.
      const int middle = (cell - bar) / 2;
      // Each door bar reaches from the room's edge to the cell's edge; the neighbour draws the rest.
      if (door(x, y, Direction::Up)) image.FillRect(left + middle, top, bar, inset, DOOR);
      if (door(x, y, Direction::Down)) image.FillRect(left + middle, top + cell - inset, bar, inset, DOOR);
      if (door(x, y, Direction::Left)) image.FillRect(left, top + middle, inset, bar, DOOR);
      if (door(x, y, Direction::Right)) image.FillRect(left + cell - inset, top + middle, inset, bar, DOOR);
    }
  }
  return image;
}

}  // namespace lf
