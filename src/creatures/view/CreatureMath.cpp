/*
 * Turns vectors into rotations, angles and unit vectors, checking lengths first so that near-zero
 * input gives a fixed result instead of a division by zero.
 */
#include "creatures/view/CreatureMath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

namespace lf::creature_math {
namespace {

constexpr glm::vec3 UP{0.0f, 1.0f, 0.0f};
constexpr float TINY = 1e-6f;

}  // namespace

glm::quat LookRotation(const glm::vec3& direction) {
  const float length = glm::length(direction);
  if (!(length > TINY)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  // Within about 2.6 degrees of vertical, UP is nearly parallel to forward and cannot fix the
  // roll, so the shortest arc from +Z is used.
  const glm::vec3 forward = direction / length;
  // quatLookAt looks along -z; our forward axis is +z.
  if (std::fabs(glm::dot(forward, UP)) > 0.999f) return glm::rotation(glm::vec3(0, 0, 1), forward);
  return glm::quatLookAtRH(-forward, UP);
}

float Angle(const glm::vec3& a, const glm::vec3& b) {
  const float la = glm::length(a);
  const float lb = glm::length(b);
  if (!(la > TINY) || !(lb > TINY)) return 0.0f;
  // Rounding can push the quotient just past 1, where acos would return NaN.
  const float cosine = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
  return glm::degrees(std::acos(cosine));
}

glm::vec3 Normalized(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > TINY ? v / length : glm::vec3(0.0f);
}

}  // namespace lf::creature_math
