/*
 * Turns a generated level into save JSON, a text map or a picture. The text and the picture first
 * measure the grid and index the rooms by cell, then go through cells instead of rooms, so that
 * empty places show too. Both look cells up as x * height + y, which must match the way RoomGrid
 * fills its vector.
 */
#include "generation/level/LevelOutput.h"

#include <algorithm>
#include <vector>

namespace lf {
namespace {

using RoomType = Data::Room::Type;


// The grid the rooms lie on: from (0, 0) to the largest coordinate.
struct Extent {
  int width = 0;
  int height = 0;
};

// Rooms at (0, 2) and (3, 1) give 4 by 3; a level without rooms gives 0 by 0.
Extent ExtentOf(const Data::Level& level) {
  Extent extent;
  for (const Data::Room& room : level.rooms) {
    extent.width = std::max(extent.width, room.coordinate.x + 1);
    extent.height = std::max(extent.height, room.coordinate.y + 1);
  }
  return extent;
}

// Room index per cell, -1 where there is none; negative coordinates are left out.
std::vector<int> RoomGrid(const Data::Level& level, const Extent& extent) {
  std::vector<int> grid(static_cast<std::size_t>(extent.width * extent.height), -1);
  for (std::size_t i = 0; i < level.rooms.size(); ++i) {
    const Data::Room::Coordinate& c = level.rooms[i].coordinate;
    // With height 3, cell (2, 1) is at 2 * 3 + 1 = 7. If two rooms share a cell, the later one is
    // kept.
    if (c.x >= 0 && c.y >= 0) grid[static_cast<std::size_t>(c.x * extent.height + c.y)] = static_cast<int>(i);
  }
  return grid;
}

char RoleChar(RoomType type) {
  switch (type) {
    case RoomType::Default:
      return 'o';
    case RoomType::Key:
      return 'K';
    case RoomType::Start:
      return 'S';
    case RoomType::Boss:
      return 'B';
    case RoomType::Exit:
      return 'E';
    case RoomType::Special:
      return '*';
  }
  return '?';
}

PreviewImage::Color RoleColor(RoomType type) {
  switch (type) {
    case RoomType::Default:
      return {170, 170, 170, 255};
    case RoomType::Key:
      return {230, 190, 60, 255};
    case RoomType::Start:
      return {90, 200, 90, 255};
    case RoomType::Boss:
      return {210, 60, 50, 255};
    case RoomType::Exit:
      return {80, 160, 230, 255};
    case RoomType::Special:
      return {180, 90, 220, 255};
  }
  // Magenta marks a type without a case of its own, as '?' does in the text.
  return {255, 0, 255, 255};
}

}  // namespace

std::string LevelToJson(const Data::Level& level) { return level.Save(); }

std::string LevelToText(const Data::Level& level) {
  const Extent extent = ExtentOf(level);
  const std::vector<int> grid = RoomGrid(level, extent);
  std::string text;
  // Text runs downward while y grows upward, hence the countdown. A level without rooms yields an
  // empty string.
  for (int y = extent.height - 1; y >= 0; --y) {
    for (int x = 0; x < extent.width; ++x) {
      const int room = grid[static_cast<std::size_t>(x * extent.height + y)];
      text += room < 0 ? '.' : RoleChar(level.rooms[static_cast<std::size_t>(room)].type);
    }
    text += '\n';
  }
  return text;
}

PreviewImage RenderLevelImage(const Data::Level& level, int cellPixels) {
  const Extent extent = ExtentOf(level);
  const std::vector<int> grid = RoomGrid(level, extent);
  // For occupied cells only: an index of -1 cast to size_t would read far outside `rooms`.
  const auto roomAt = [&](int x, int y) -> const Data::Room& {
    return level.rooms[static_cast<std::size_t>(grid[static_cast<std::size_t>(x * extent.height + y)])];
  };
  return RenderGrid(
      extent.width, extent.height, cellPixels,
      [&](int x, int y) -> std::optional<PreviewImage::Color> {
        if (grid[static_cast<std::size_t>(x * extent.height + y)] < 0) return std::nullopt;
        return RoleColor(roomAt(x, y).type);
      },
      [&](int x, int y, Direction direction) {
        // Must be asked only about cells that received a colour, because roomAt does not check for
        // empty ones.
        return roomAt(x, y).GetConnectedRoomCoordinate(direction).has_value();
      });
}

}  // namespace lf
