// One room of the floor map: where it lies, its door pattern, its icon, and whether it is drawn and
// marked as the hero's room.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "core/data/Data.h"

namespace lf {

struct MiniMapTile {
  int roomId = 0;
  glm::vec3 position{0.0f};  // (coordinate.x, 0, coordinate.y)
  int mask = 0;              // door pattern 0..15, one bit (1 << Direction) per door
  Data::Room::Type type = Data::Room::Type::Default;
  std::string icon;          // sprite of the room's type; "" for none
  bool visible = false;
  bool highlight = false;

  // The pattern sprite of mask: "map/tile.0" .. "map/tile.15" (out of range: the closed room 0).
  static std::string PatternSprite(int mask);
};

}  // namespace lf
