/*
 * Places an attack's sphere in the world by carrying its offset through a scene node, and reads
 * its settings from a component's configuration.
 */
#include "units/combat/AreaAttack.h"

#include <glm/geometric.hpp>

#include "platform/scene/ComponentConfig.h"

namespace lf {

glm::vec3 AreaAttack::point() const {
  if (Node* node = transform.Get()) return node->TransformPoint(offset);
  return glm::vec3(0.0f);
}

glm::vec3 AreaAttack::direction() const {
  Node* node = transform.Get();
  if (!node) return glm::vec3(0.0f);
  // Taken from the transformed point, so the direction turns with the node; the offset's length is
  // divided out below.
  glm::vec3 d = point() - node->position();
  float length = glm::length(d);
  return length > 0.0f ? d / length : glm::vec3(0.0f);
}

void AreaAttack::Read(const ComponentConfig& config, std::string_view key, AreaAttack& area) {
  const JsonReader reader = config.fields().Object(key);
  area.offset = reader.Vector3("offset", area.offset);
  area.radius = reader.Float("radius", area.radius);
  if (area.radius < 0.0f) reader.FieldError("radius", "must not be negative");
  area.transform = &config.node();
  // Runs after the default above and replaces it. The callback holds a reference to area, which
  // must still exist when the node is resolved.
  config.NodeReference(std::string(key) + "Node", [&area](Node* node) { area.transform = node; });
}

}  // namespace lf
