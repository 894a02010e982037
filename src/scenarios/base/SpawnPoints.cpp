/*
 * Ranks spawn points by the distance to their nearest obstacle and picks one at random from the
 * best. Distances are compared squared, against range * range, which saves the square roots. Both
 * functions change the caller's list: one reorders it, the other shrinks it.
 */
#include "scenarios/base/SpawnPoints.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <glm/geometric.hpp>

#include "platform/random/Random.h"

namespace lf {
namespace {

float SquaredDistance(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d);
}

float Key(const glm::vec3& point, const std::vector<glm::vec3>& obstacles) {
  float key = std::numeric_limits<float>::infinity();
  for (const glm::vec3& obstacle : obstacles) key = std::min(key, SquaredDistance(point, obstacle));
  return key;
}

}  // namespace

std::optional<glm::vec3> FindOptimalSpawnPoint(std::vector<glm::vec3>& points, const std::vector<glm::vec3>& obstacles,
                                               float range, Random& random) {
  std::vector<std::pair<float, glm::vec3>> keyed;
  keyed.reserve(points.size());
  for (const glm::vec3& point : points) keyed.emplace_back(Key(point, obstacles), point);
  // Stable, so equal keys keep the list's order and a seeded run picks the same point.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) points[i] = keyed[i].second;

  const float limit = range * range;
  std::size_t count = 0;
  for (const auto& [key, point] : keyed) {
    // Counted before the test, so the first point that is too near is still included: range 2
    // gives limit 4, and keys 9, 5, 1, 0 give a count of 3.
    ++count;
    if (key < limit) break;
  }
  if (count == 0) return std::nullopt;
  return points[static_cast<std::size_t>(random.Range(0, static_cast<int>(count)))];
}

void RemoveOverlayPoints(std::vector<glm::vec3>& points, const glm::vec3& point, float range) {
  const float limit = range * range;
  // A point at exactly range stays.
  std::erase_if(points, [&](const glm::vec3& candidate) { return SquaredDistance(candidate, point) < limit; });
}

}  // namespace lf
