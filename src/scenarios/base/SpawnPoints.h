// How room scenarios choose where a monster appears: as far as possible from the hero, the other
// monsters and the laid-out items, with a random pick among the points that are far enough.
#pragma once

#include <optional>
#include <vector>

#include <glm/vec3.hpp>

namespace lf {

class Random;

// Sorts `points` in place by their smallest squared distance to any obstacle, largest first (all
// equal, infinite, without obstacles), then picks uniformly among the leading points that keep at
// least `range` from every obstacle plus the best point that does not. Nothing only when `points`
// is empty: a crowded room still gets its least crowded point.
std::optional<glm::vec3> FindOptimalSpawnPoint(std::vector<glm::vec3>& points, const std::vector<glm::vec3>& obstacles,
                                               float range, Random& random);

// Removes from `points`, in place, every point nearer to `point` than `range`.
void RemoveOverlayPoints(std::vector<glm::vec3>& points, const glm::vec3& point, float range);

}  // namespace lf
