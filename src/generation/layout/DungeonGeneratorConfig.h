// The layout settings of one floor: grid side, number of border target points, room budget.
#pragma once

#include <string>

#include "platform/json/JsonReader.h"

namespace lf {

struct DungeonGeneratorConfig {
  // The settings generation accepts: smaller grids can round the special cell off the grid, larger
  // ones and more key points only cost time (each key point scans the whole border).
  static constexpr int MIN_GRID_SIZE = 5;
  static constexpr int MAX_GRID_SIZE = 64;
  static constexpr int MAX_KEY_ROOMS = 32;

  int gridSize = 0;  // side of the square working grid
  int keyRooms = 0;  // border target points, hence the most key cells a floor can get
  int maxRooms = 0;  // budget of room cells

  // {"gridSize", "keyRooms", "maxRooms"}, all three required integers. Ranges are checked by the
  // floor configuration's validation, so a loaded record may still hold values it refuses.
  static DungeonGeneratorConfig Read(const JsonReader& reader);

  // The first of gridSize (MIN_GRID_SIZE..MAX_GRID_SIZE) and keyRooms (0..MAX_KEY_ROOMS) that lies
  // outside its range, as one line; "" when both are in range. Any room budget is accepted.
  std::string RangeError() const;

  bool operator==(const DungeonGeneratorConfig&) const = default;
};

}  // namespace lf
