// Collider shapes placed in world space (what the queries test against) and their bounds.
#pragma once

#include <variant>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/Collider.h"

namespace lf {

// An oriented box: axes holds the box's unit local axes as columns, in world space.
struct WorldBox {
  glm::vec3 center{0.0f};
  glm::mat3 axes{1.0f};
  glm::vec3 halfExtents{0.0f};
};

struct WorldSphere {
  glm::vec3 center{0.0f};
  float radius = 0.0f;
};

// All points within radius of the segment a–b.
struct WorldCapsule {
  glm::vec3 a{0.0f};
  glm::vec3 b{0.0f};
  float radius = 0.0f;
};

using WorldShape = std::variant<WorldBox, WorldSphere, WorldCapsule>;

struct Aabb {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
};

// An oriented box from a centre, half extents and rotation (normalised here; a zero quaternion
// counts as no rotation). Negative half extents count by their size.
WorldBox MakeWorldBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation);

// The shape carried by an object at the pose, with the scale rules of ColliderPose.
WorldShape ToWorld(const ColliderShape& shape, const ColliderPose& pose);

Aabb BoundsOf(const WorldShape& shape);
glm::vec3 CenterOf(const WorldShape& shape);

}  // namespace lf
