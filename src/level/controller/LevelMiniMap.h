// What the floor driver asks of the floor map: the floor to draw and the cell the hero is in.
#pragma once

#include <glm/vec3.hpp>

#include "core/data/Data.h"

namespace lf {

class LevelMiniMap {
 public:
  virtual ~LevelMiniMap() = default;
  virtual void Init(const Data::Level& level) = 0;
  // cell is (coordinate.x, 0, coordinate.y) of the room the hero entered.
  virtual void UpdateMap(const glm::vec3& cell) = 0;
};

}  // namespace lf
