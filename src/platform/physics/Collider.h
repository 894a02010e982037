// What a PhysicsWorld stores per collider: shape, layer, enabled flag, owner, and its world pose.
#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/ColliderShape.h"

namespace lf {

// Owner value of a collider that belongs to no group; such colliders are never merged by
// FirstPerOwner.
constexpr std::uint64_t NO_OWNER = 0;

// World placement of the object carrying a collider. Scale is applied in the object's local space
// before rotation, as the scene graph does: a box's half extents scale per axis, a sphere's radius
// by the largest absolute scale component, a capsule's radius by the larger of its two cross-axis
// scales and its height by the scale along its axis.
struct ColliderPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
};

struct Collider {
  ColliderShape shape;
  int layer = 0;  // 0..31
  bool enabled = true;
  // Chosen by the caller (e.g. a unit's id) to group the colliders of one object.
  std::uint64_t owner = NO_OWNER;
};

}  // namespace lf
