/*
 * Turns a spawn grid around the element into a list of points on the walkable surface, computed
 * once and then reused.
 */
#include "level/elements/RoomElementPointsArea.h"

#include <glm/geometric.hpp>

#include "level/elements/NavQueries.h"
#include "platform/scene/ComponentConfig.h"

namespace lf {

const std::vector<glm::vec3>& RoomElementPointsArea::GetPoints() {
  // An empty result is cached too, and later changes to position or spawnGrid have no effect.
  if (!cachedPoints_) {
    std::vector<glm::vec3> points;
    const float distance = glm::length(spawnGrid.offset());
    for (const glm::vec3& point : spawnGrid.Points(position())) {
      if (auto snapped = SampleNavPoint(runtime(), point, distance, NAV_LAYER)) points.push_back(*snapped);
    }
    cachedPoints_ = std::move(points);
  }
  return *cachedPoints_;
}

void RoomElementPointsArea::Configure(const ComponentConfig& config) {
  spawnGrid = SpawnGrid::Read(config.fields().Object("spawnGrid"));
}

}  // namespace lf
