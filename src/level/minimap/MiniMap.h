// The floor map as data: one tile per room in the floor's list order, which of them the hero has
// visited, the hero's room, and the square of the floor the map camera frames. Pure: widgets and the
// scene component read it, tests drive it directly.
#pragma once

#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/data/Data.h"
#include "core/math/Range.h"
#include "level/minimap/MiniMapTile.h"

namespace lf {

class MiniMap {
 public:
  // The icon of a room type (value).
  struct Icon {
    Data::Room::Type type = Data::Room::Type::Default;
    std::string texture;  // a sprite name in the UiSpriteAtlas
  };

  // One tile per room of level in list order, each with its mask and the icon of its type.
  void Init(const Data::Level& level, std::span<const Icon> icons);

  // Recomputes visibility and highlight from the records and frames the visited rooms. location is
  // the hero's room as (coordinate.x, 0, coordinate.y). The room at location counts as visited even
  // when its record is not marked yet, so the hero's room is always on the map. With nothing visited
  // and no room at location (a broken record), the map frames location alone instead of dividing
  // by zero. A level whose room count changed since Init gets its tiles made again.
  void Update(const Data::Level& level, const glm::vec3& location);

  const std::vector<MiniMapTile>& tiles() const { return tiles_; }
  // The tile of a room, or nullptr.
  const MiniMapTile* FindTile(int roomId) const;
  // The mean position of the visited rooms (y 0).
  const glm::vec3& centre() const { return centre_; }
  // Half the side of the square that holds every visited room with half a tile of margin.
  float extent() const { return extent_; }
  // extent clamped to zoom: the map camera's orthographic size (half its visible height).
  float OrthographicSize(const Range::Float& zoom) const { return zoom.Clamp(extent_); }
  // Where a camera of that orthographic size looks: the centre, moved (only when the size is
  // clamped below the extent) just far enough that the hero's room stays in the square of half
  // side size, so a floor too big for the zoom still shows where the hero is.
  glm::vec3 CameraCentre(float orthographicSize) const;

  // The texture of the first icon of that type, or "".
  static std::string GetIcon(std::span<const Icon> icons, Data::Room::Type type);

 private:
  std::vector<Icon> icons_;
  std::vector<MiniMapTile> tiles_;
  glm::vec3 centre_{0.0f};
  glm::vec3 location_{0.0f};
  float extent_ = 0.5f;
};

}  // namespace lf
