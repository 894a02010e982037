// Results of physics queries, and collapsing them to one per owner.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/ColliderId.h"

namespace lf {

// A collider found by an overlap query. distance runs from the query's centre to the nearest
// point of the collider (0 when the centre is inside it).
struct ColliderHit {
  ColliderId collider;
  std::uint64_t owner = 0;
  float distance = 0.0f;
};

// Where a ray first meets a collider. distance is along the ray; 0 with point = origin when the
// ray starts inside the collider.
struct RayHit {
  ColliderId collider;
  std::uint64_t owner = 0;
  float distance = 0.0f;
  glm::vec3 point{0.0f};
};

// Keeps only the first hit of each owner, in order, so an object with several colliders is
// struck once; since queries list nearest first, that is its nearest collider. Hits of colliders
// with NO_OWNER are all kept.
std::vector<ColliderHit> FirstPerOwner(std::vector<ColliderHit> hits);

}  // namespace lf
