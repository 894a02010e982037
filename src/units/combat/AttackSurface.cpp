#include "units/combat/AttackSurface.h"

#include "platform/scene/ComponentConfig.h"

namespace lf {

glm::vec3 AttackSurface::center() const {
  if (Node* node = transform.Get()) return node->TransformPoint(offset);
  return offset;
}

glm::quat AttackSurface::orientation() const {
  if (Node* node = transform.Get()) return node->rotation();
  return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void AttackSurface::Read(const ComponentConfig& config, std::string_view key, AttackSurface& surface) {
  const JsonReader reader = config.fields().Object(key);
  surface.size = reader.Vector3("size", surface.size);
  surface.offset = reader.Vector3("offset", surface.offset);
  if (surface.size.x < 0.0f || surface.size.y < 0.0f || surface.size.z < 0.0f) {
    reader.FieldError("size", "must not be negative");
  }
  // The box moves with the component's own node unless "<key>Node" names another node of the
  // template (node references are resolved once the whole template is built).
  surface.transform = &config.node();
  config.NodeReference(std::string(key) + "Node", [&surface](Node* node) { surface.transform = node; });
}

}  // namespace lf
