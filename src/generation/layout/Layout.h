// The cropped grid of cell codes a layout generation returns, indexed [x, y] like the working grid.
#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

namespace lf {

struct Layout {
  int width = 0;           // extent along x, the first index
  int height = 0;          // extent along y, the second index
  std::vector<int> cells;  // column by column: cell (x, y) at x * height + y

  Layout() = default;
  Layout(int width, int height) : width(width), height(height), cells(static_cast<std::size_t>(width * height), 0) {}

  // A layout with no room cell has no extent.
  bool empty() const { return width <= 0 || height <= 0; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

  int At(int x, int y) const {
    assert(Contains(x, y));
    return cells[static_cast<std::size_t>(x * height + y)];
  }
  void Set(int x, int y, int code) {
    assert(Contains(x, y));
    cells[static_cast<std::size_t>(x * height + y)] = code;
  }

  // The number of cells whose code is greater than 0 (rooms of any kind).
  int RoomCount() const;

  bool operator==(const Layout&) const = default;
};

}  // namespace lf
