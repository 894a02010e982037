/*
 * Holds the vector comparison, the plain teleport and the rate-limited turn that the concrete
 * movements share. Subclasses set direction_, and Turn rotates the node toward it a frame at a
 * time.
 */
#include "units/movement/Movement.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/ComponentConfig.h"

namespace lf {

bool Movement::Differ(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  // The threshold applies to the squared length, so vectors less than 1e-5 apart count as equal.
  return glm::dot(d, d) >= EPSILON;
}

void Movement::Configure(const ComponentConfig& config) {
  speed_ = config.fields().Float("speed", speed_);
  if (speed_ < 0.0f) config.fields().FieldError("speed", "must not be negative");
}

void Movement::Relocate(const glm::vec3& position) {
  SetPosition(position);
  direction_ = forward();
}

void Movement::Relocate(const glm::vec3& position, const glm::quat& rotation) {
  // Rotation goes first because the virtual Relocate(position) takes direction_ from forward(); in
  // the other order the unit would turn back to its old facing.
  goTransform().SetRotation(rotation);
  Relocate(position);
}

void Movement::Turn(float deltaTime, float angularSpeed) {
  const glm::vec3 forward = this->forward();
  if (!Differ(direction_, forward) || IsZero(direction_)) return;
  const glm::vec3 from = glm::normalize(forward);
  const glm::vec3 to = glm::normalize(direction_);
  const float cosine = std::clamp(glm::dot(from, to), -1.0f, 1.0f);
  const float angle = glm::degrees(std::acos(cosine));
  // The share of the remaining angle covered this frame: 90 degrees left at 720 per second with
  // deltaTime 0.025 allows 18 degrees, so t = 0.2.
  const float t = angle > 0.0f ? std::clamp(deltaTime * angularSpeed / angle, 0.0f, 1.0f) : 1.0f;
  glm::vec3 next;
  if (t >= 1.0f) {
    next = to;
  } else {
    // Spherical interpolation of the two directions; about world up when they are opposite.
    glm::vec3 axis = glm::cross(from, to);
    if (glm::dot(axis, axis) < 1e-12f) axis = glm::vec3(0.0f, 1.0f, 0.0f);
    next = glm::angleAxis(glm::radians(angle) * t, glm::normalize(axis)) * from;
  }
  next.y = 0.0f;  // the unit stays upright
  if (IsZero(next)) return;
  goTransform().LookAt(position() + glm::normalize(next));
}

}  // namespace lf
