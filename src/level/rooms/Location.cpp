/*
 * Holds what places share: raising the hero and removal events, picking a random spawn spot, and
 * finding walkable points. GetSpotsAround passes lattice candidates through CheckNavPoint, which
 * asks the runtime's navigation and moves each point onto the surface.
 */
#include "level/rooms/Location.h"

#include "core/math/Distance.h"
#include "level/elements/NavQueries.h"
#include "platform/scene/Runtime.h"

namespace lf {

void Location::SetHero(Node& hero) {
  hero_ = &hero;
  onHeroSet.Raise(*this, hero);
}

void Location::Remove() { onRemove.Raise(*this); }

std::vector<glm::vec3> Location::GetSpotsAround(const glm::vec3& center, float maxRadius, float minRadius,
                                                float offset) const {
  std::vector<glm::vec3> spots;
  if (offset <= 0.0f) return spots;
  // The division is cut to a whole number: maxRadius 2 with offset 0.8 gives n = 2, so 5 by 5
  // candidates.
  const int n = static_cast<int>(maxRadius / offset);
  for (int i = -n; i <= n; ++i) {
    for (int j = -n; j <= n; ++j) {
      glm::vec3 candidate = center + glm::vec3(static_cast<float>(i) * offset, 0.0f, static_cast<float>(j) * offset);
      // Distances are tested before CheckNavPoint snaps the candidate, so a returned spot can lie
      // up to offset outside the radii. Testing them first also spares the surface query for
      // candidates out of range.
      if (Distance::IsLow(candidate, center, maxRadius + offset) && Distance::IsHigh(candidate, center, minRadius) &&
          CheckNavPoint(candidate, offset, NAV_LAYER)) {
        spots.push_back(candidate);
      }
    }
  }
  return spots;
}

SpawnSpot* Location::GetSpawnSpot(SpawnSpot::Type type, const std::vector<SpawnSpot*>& spots) {
  std::vector<SpawnSpot*> matching;
  for (SpawnSpot* spot : spots) {
    if (spot && spot->type == type) matching.push_back(spot);
  }
  if (matching.empty()) return nullptr;
  return matching[static_cast<std::size_t>(runtime().random().Range(0, static_cast<int>(matching.size())))];
}

bool Location::CheckNavPoint(glm::vec3& point, float distance, int layer) const {
  const auto found = SampleNavPoint(runtime(), point, distance, static_cast<std::uint32_t>(layer));
  if (!found) return false;
  point = *found;
  return true;
}

bool Location::RaycastNavPoint(const glm::vec3& source, const glm::vec3& target, glm::vec3& point) const {
  const auto stopped = TraceNavEdge(runtime(), source, target, NAV_LAYER);
  if (!stopped) return false;
  point = *stopped;
  return true;
}

}  // namespace lf
