/*
 * Computes evenly spaced points around a centre on a flat grid and reads the grid's shape from
 * JSON.
 */
#include "level/elements/SpawnGrid.h"

namespace lf {

glm::vec2 SpawnGrid::offset() const {
  return {cols != 0 ? size.x / static_cast<float>(cols) : 0.0f, rows != 0 ? size.y / static_cast<float>(rows) : 0.0f};
}

std::vector<glm::vec3> SpawnGrid::Points(const glm::vec3& center) const {
  std::vector<glm::vec3> points;
  if (cols <= 0 || rows <= 0) return points;
  const glm::vec2 o = offset();
  // Integer division truncates toward zero: 4 columns over 12 give step 3 and start -6, shifted to
  // -4.5, so x runs -4.5, -1.5, 1.5, 4.5; 3 columns start one step left.
  glm::vec3 start(o.x * static_cast<float>(-cols / 2), 0.0f, o.y * static_cast<float>(-rows / 2));
  if (cols % 2 == 0) start.x += o.x / 2.0f;
  if (rows % 2 == 0) start.z += o.y / 2.0f;
  points.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
  for (int col = 0; col < cols; ++col) {
    for (int row = 0; row < rows; ++row) {
      points.push_back(center + start + glm::vec3(static_cast<float>(col) * o.x, 0.0f, static_cast<float>(row) * o.y));
    }
  }
  return points;
}

SpawnGrid SpawnGrid::Read(const JsonReader& reader) {
  SpawnGrid grid;
  grid.rows = reader.Int("rows", 0);
  grid.cols = reader.Int("cols", 0);
  const JsonReader size = reader.Object("size");
  grid.size = {size.Float("x", 0.0f), size.Float("y", 0.0f)};
  // A negative count is reported but kept in the grid; Points then returns an empty list.
  if (grid.rows < 0) reader.FieldError("rows", "must not be negative");
  if (grid.cols < 0) reader.FieldError("cols", "must not be negative");
  return grid;
}

}  // namespace lf
