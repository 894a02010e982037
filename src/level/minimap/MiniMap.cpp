// Building the floor map's tiles and framing the visited rooms.
#include "level/minimap/MiniMap.h"

#include <algorithm>
#include <cmath>

namespace lf {

namespace {

// The grid's y becomes the map's z, and the height stays 0. Callers have to build a location the
// same way, since Update compares positions exactly.
glm::vec3 MapPosition(const Data::Room::Coordinate& coordinate) {
  return {static_cast<float>(coordinate.x), 0.0f, static_cast<float>(coordinate.y)};
}

}  // namespace

std::string MiniMapTile::PatternSprite(int mask) {
  // Masks outside 0 to 15 fall back to tile 0: 5 gives "map/tile.5", while -1 and 16 both give
  // "map/tile.0".
  return "map/tile." + std::to_string(mask >= 0 && mask <= 15 ? mask : 0);
}

std::string MiniMap::GetIcon(std::span<const Icon> icons, Data::Room::Type type) {
  const auto found = std::find_if(icons.begin(), icons.end(), [type](const Icon& icon) { return icon.type == type; });
  return found == icons.end() ? std::string() : found->texture;
}

void MiniMap::Init(const Data::Level& level, std::span<const Icon> icons) {
  icons_.assign(icons.begin(), icons.end());
  tiles_.clear();
  tiles_.reserve(level.rooms.size());
  for (const Data::Room& room : level.rooms) {
    MiniMapTile tile;
    tile.roomId = room.id;
    tile.position = MapPosition(room.coordinate);
    tile.mask = room.mask;
    tile.type = room.type;
    tile.icon = GetIcon(icons_, room.type);
    tiles_.push_back(std::move(tile));
  }
}

const MiniMapTile* MiniMap::FindTile(int roomId) const {
  const auto found = std::find_if(tiles_.begin(), tiles_.end(), [roomId](const MiniMapTile& tile) { return tile.roomId == roomId; });
  return found == tiles_.end() ? nullptr : &*found;
}

glm::vec3 MiniMap::CameraCentre(float orthographicSize) const {
  glm::vec3 centre = centre_;
  // Half a tile is held back so that the hero's whole tile fits, not just its middle. With size 3
  // the reach is 2.5; for a centre at x 0 and the hero at x 4, the centre moves to 1.5 and the
  // tile's far edge lies at 4.5, exactly 3 away. Sizes up to 0.5 give reach 0, which centres on
  // the hero.
  const float reach = std::max(orthographicSize - 0.5f, 0.0f);
  for (const int axis : {0, 2}) {
    const float offset = location_[axis] - centre[axis];
    if (offset > reach) centre[axis] = location_[axis] - reach;
    if (offset < -reach) centre[axis] = location_[axis] + reach;
  }
  return centre;
}

void MiniMap::Update(const Data::Level& level, const glm::vec3& location) {
  location_ = location;
  if (tiles_.size() != level.rooms.size()) {
    // A copy is needed because Init assigns to icons_ from the span it is given, and a vector must
    // not be assigned from a range of its own elements.
    const std::vector<Icon> icons = icons_;
    Init(level, icons);
  }
  glm::vec3 sum(0.0f);
  std::vector<glm::vec3> points;
  for (std::size_t i = 0; i < level.rooms.size(); ++i) {
    const Data::Room& room = level.rooms[i];
    // Tiles and rooms are paired by index, so the list order must not change between calls to
    // Init. Only position, visibility and highlight are refreshed here; id, mask, type and icon
    // stay as Init set them.
    MiniMapTile& tile = tiles_[i];
    const glm::vec3 p = MapPosition(room.coordinate);
    tile.position = p;
    const bool here = p == location;
    tile.visible = room.visited || here;
    tile.highlight = tile.visible && here;
    if (!tile.visible) continue;
    points.push_back(p);
    sum += p;
  }
  if (points.empty()) {
    points.push_back(location);
    sum = location;
  }
  centre_ = sum / static_cast<float>(points.size());
  float extent = 0.0f;
  for (const glm::vec3& p : points) {
    // Measured from the mean position, which need not be the middle of the rooms. Visited rooms at
    // x 0, 1 and 5 in one row have their centre at 2 and an extent of 3 + 0.5 = 3.5.
    extent = std::max(extent, std::max(std::abs(p.x - centre_.x), std::abs(p.z - centre_.z)) + 0.5f);
  }
  extent_ = extent;
}

}  // namespace lf
