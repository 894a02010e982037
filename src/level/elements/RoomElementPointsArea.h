// An area of walkable points for townsfolk and other walkers to pick targets from.
#pragma once

#include <optional>
#include <vector>

#include "core/object/AObject.h"
#include "level/elements/SpawnGrid.h"

namespace lf {

class RoomElementPointsArea : public AObject {
 public:
  static constexpr int NAV_LAYER = 1;

  SpawnGrid spawnGrid;

  // On the first call: the grid's points around the area, each moved onto the surface (area mask
  // NAV_LAYER) within the length of the grid's offset; points with no surface near are dropped.
  // Later calls return the same list.
  const std::vector<glm::vec3>& GetPoints();
  void Configure(const ComponentConfig& config) override;

 private:
  std::optional<std::vector<glm::vec3>> cachedPoints_;
};

}  // namespace lf
