// Small vector helpers shared by the creatures' code: rotations that look along a direction and
// the angles the actions aim by.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace lf::creature_math {

// The rotation whose forward (+Z) looks along direction with world up kept up; the identity for a
// zero direction.
glm::quat LookRotation(const glm::vec3& direction);
// The angle in degrees between two vectors; 0 when either is zero.
float Angle(const glm::vec3& a, const glm::vec3& b);
// The vector with its vertical component removed.
inline glm::vec3 Flat(glm::vec3 v) {
  v.y = 0.0f;
  return v;
}
// The unit vector along v, or zero for a (nearly) zero vector.
glm::vec3 Normalized(const glm::vec3& v);

}  // namespace lf::creature_math
