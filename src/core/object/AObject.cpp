#include "core/object/AObject.h"

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

namespace lf {
namespace {

// The shortest rotation that turns `from` onto `to`, applied to the current world rotation.
glm::quat TurnOnto(const glm::quat& current, const glm::vec3& from, const glm::vec3& to) {
  if (glm::dot(to, to) < 1e-12f) return current;
  return glm::rotation(glm::normalize(from), glm::normalize(to)) * current;
}

}  // namespace

void AObject::SetForward(const glm::vec3& direction) {
  if (glm::dot(direction, direction) < 1e-12f) return;
  // Like a look-at with the world up: the object stays upright where it can.
  goTransform().LookAt(position() + direction);
}

void AObject::SetRight(const glm::vec3& direction) { SetRotation(TurnOnto(rotation(), right(), direction)); }

void AObject::SetNormal(const glm::vec3& direction) { SetRotation(TurnOnto(rotation(), normal(), direction)); }

void AObject::SetActive(bool value) {
  if (goTransform().activeSelf() == value) return;
  goTransform().SetActive(value);
}

}  // namespace lf
