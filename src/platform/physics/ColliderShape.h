// Collider shapes in the local space of the object that carries them.
#pragma once

#include <variant>

#include <glm/vec3.hpp>

namespace lf {

// A box: centre offset and half edge lengths, along the object's local axes.
struct BoxShape {
  glm::vec3 center{0.0f};
  glm::vec3 halfExtents{0.5f};
  friend bool operator==(const BoxShape&, const BoxShape&) = default;
};

struct SphereShape {
  glm::vec3 center{0.0f};
  float radius = 0.5f;
  friend bool operator==(const SphereShape&, const SphereShape&) = default;
};

enum class CapsuleAxis { X, Y, Z };

// A capsule along one local axis; height is the full length including both caps, so a height
// below 2 * radius makes it a sphere.
struct CapsuleShape {
  glm::vec3 center{0.0f};
  float radius = 0.5f;
  float height = 2.0f;
  CapsuleAxis axis = CapsuleAxis::Y;
  friend bool operator==(const CapsuleShape&, const CapsuleShape&) = default;
};

using ColliderShape = std::variant<BoxShape, SphereShape, CapsuleShape>;

}  // namespace lf
