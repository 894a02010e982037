// Distance tests on squared distances (no square root): IsLow is strictly nearer than the range,
// IsHigh is at the range or farther, IsBetween includes min and excludes max.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "core/math/Range.h"

namespace lf {

struct Distance {
  static float Squared(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 d = a - b;
    return glm::dot(d, d);
  }
  static bool IsLow(const glm::vec3& point0, const glm::vec3& point1, float range) {
    return Squared(point0, point1) < range * range;
  }
  static bool IsHigh(const glm::vec3& point0, const glm::vec3& point1, float range) {
    return Squared(point0, point1) >= range * range;
  }
  static bool IsBetween(const glm::vec3& point0, const glm::vec3& point1, float min, float max) {
    return IsLow(point0, point1, max) && IsHigh(point0, point1, min);
  }
  static bool IsBetween(const glm::vec3& point0, const glm::vec3& point1, const Range::Float& range) {
    return IsBetween(point0, point1, range.min, range.max);
  }
};

}  // namespace lf
