// The oriented box of an attack (a weapon's reach, an arrow's head), attached to a scene node.
#pragma once

#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Node.h"
#include "platform/scene/Weak.h"

namespace lf {

class ComponentConfig;

struct AttackSurface {
  Weak<Node> transform;  // may be empty: then offset is a world position
  glm::vec3 size{1.0f};
  glm::vec3 offset{0.0f};

  // offset carried to world space by the node, else offset itself.
  glm::vec3 center() const;
  glm::vec3 halfExtents() const { return size * 0.5f; }
  // The node's world rotation, else the identity.
  glm::quat orientation() const;

  // key: {"size": {...}, "offset": {...}}; the box follows the component's node, or the node
  // at the relative path given by "<key>Node". `surface` must outlive the template build.
  static void Read(const ComponentConfig& config, std::string_view key, AttackSurface& surface);
};

}  // namespace lf
