// The sphere of an attack (a slam, an explosion), attached to a scene node.
#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "platform/scene/Node.h"
#include "platform/scene/Weak.h"

namespace lf {

class ComponentConfig;

struct AreaAttack {
  Weak<Node> transform;
  glm::vec3 offset{0.0f};
  float radius = 1.0f;

  // offset carried to world space by the node; the world origin (not offset) without one.
  glm::vec3 point() const;
  // Unit vector from the node's world position to point (zero without a node or when they meet).
  glm::vec3 direction() const;

  // key: {"offset": {...}, "radius": r}; follows the component's node or "<key>Node".
  static void Read(const ComponentConfig& config, std::string_view key, AreaAttack& area);
};

}  // namespace lf
