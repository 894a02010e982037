// A regular grid of candidate points over a room's floor (creatures, traps, walking targets).
#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/json/JsonReader.h"

namespace lf {

struct SpawnGrid {
  int rows = 0;
  int cols = 0;
  glm::vec2 size{0.0f};  // extent along world x and world z

  // The spacing of the points: (size.x / cols, size.y / rows).
  glm::vec2 offset() const;
  // The points centred on `center`, columns outer and rows inner; empty when rows or cols is not
  // positive. Halves of an even count are shifted by half a step so the grid stays centred.
  std::vector<glm::vec3> Points(const glm::vec3& center) const;

  // {"rows": 3, "cols": 4, "size": {"x": 12, "y": 8}}
  static SpawnGrid Read(const JsonReader& reader);
};

}  // namespace lf
