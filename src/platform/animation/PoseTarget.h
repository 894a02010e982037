// Where an animator's pose goes: the binding to a model's nodes implements it (tests record it).
#pragma once

#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace lf {

// Receives final local values (rest pose with the states' offsets applied). `node` stays valid as
// long as the animator's controller lives, so an implementation may key a cache on it.
class PoseTarget {
 public:
  virtual ~PoseTarget() = default;
  virtual void SetLocalPosition(std::string_view node, const glm::vec3& position) = 0;
  virtual void SetLocalRotation(std::string_view node, const glm::quat& rotation) = 0;
  virtual void SetLocalScale(std::string_view node, const glm::vec3& scale) = 0;
};

}  // namespace lf
