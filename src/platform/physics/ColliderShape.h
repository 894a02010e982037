// Collider shapes in the local space of the object that carries them.
#pragma once

#include <variant>

#include <glm/vec3.hpp>

namespace lf {

// A box: centre offset and half edge lengths, along the object's local axes.
struct BoxShape {
  glm::vec3 center{0.0f};
  glm::vec3 halfExtents{0.5f};
};

struct SphereShape {
  glm::vec3 center{0.0f};
  float radius = 0.5f;
};

enum class CapsuleAxis { X, Y, Z };

// A capsule along one local axis; height is the full length including both caps, so a height
// below 2 * radius makes it a sphere.
struct CapsuleShape {
  glm::vec3 center{0.0f};
  float radius = 0.5f;
  float height = 2.0f;
  CapsuleAxis axis = CapsuleAxis::Y;
};

using ColliderShape = std::variant<BoxShape, SphereShape, CapsuleShape>;

}  // namespace lf
