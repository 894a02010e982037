// Mesh draws of switched-off preview models.
#include "presentation/preview/PreviewDraws.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/render/RenderFrame.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/scene/Node.h"

namespace lf {

// Walks a model's node tree to collect its mesh draws, measure a sphere around it or set its
// layer. AppendMeshDraws and GrowBox follow the same rules, skipping disabled renderers, empty
// mesh handles and switched-off children, so what is measured matches what is drawn; a change to
// one needs the same change in the other.
void AppendMeshDraws(const Node& root, const glm::mat4& place, int layer, RenderFrame& frame) {
  std::vector<MeshRenderer*> meshes;
  root.GetComponents(meshes);
  for (const MeshRenderer* mesh : meshes) {
    if (!mesh->enabled()) continue;
    const MeshHandle handle = mesh->meshHandle();
    if (!handle) continue;
    frame.meshes.push_back({handle, mesh->drawnMaterial(), place * mesh->node().localToWorld(), layer});
  }
  // Only the root is kept switched off; parts the model itself hides stay hidden.
  for (const Node* child : root.children()) {
    if (child->activeSelf()) AppendMeshDraws(*child, place, layer, frame);
  }
}

namespace {

// Half sizes in the mesh's own space, before the node's scale: a cylinder 2 tall gives 1 in y.
glm::vec3 HalfExtents(std::string_view mesh) {
  if (mesh == "cylinder" || mesh == "capsule") return {0.5f, 1.0f, 0.5f};
  if (mesh == "plane") return {5.0f, 0.0f, 5.0f};
  if (mesh == "quad") return {0.5f, 0.5f, 0.0f};
  return glm::vec3(0.5f);  // box, sphere, cone, and meshes made by code
}

void GrowBox(const Node& node, glm::vec3& low, glm::vec3& high, bool& any) {
  std::vector<MeshRenderer*> meshes;
  node.GetComponents(meshes);
  for (const MeshRenderer* mesh : meshes) {
    if (!mesh->enabled() || !mesh->meshHandle()) continue;
    const glm::vec3 half = HalfExtents(mesh->mesh);
    const glm::mat4 world = mesh->node().localToWorld();
    // The three bits of corner pick the signs: corner 5 (binary 101) is +x, -y, +z. All eight are
    // needed, since a rotated node can bring any of them to the outside.
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 local((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                            (corner & 4) ? half.z : -half.z);
      const glm::vec3 at = glm::vec3(world * glm::vec4(local, 1.0f));
      low = glm::min(low, at);
      high = glm::max(high, at);
      any = true;
    }
  }
  for (const Node* child : node.children()) {
    if (child->activeSelf()) GrowBox(*child, low, high, any);
  }
}

}  // namespace

std::optional<ModelSphere> ModelBounds(const Node& root) {
  // The box starts inside out, so the first corner sets both ends.
  glm::vec3 low(std::numeric_limits<float>::max());
  glm::vec3 high(std::numeric_limits<float>::lowest());
  bool any = false;
  GrowBox(root, low, high, any);
  if (!any) return std::nullopt;
  // Half the box's diagonal reaches its corners: an unrotated unit cube gives a radius of about
  // 0.866.
  return ModelSphere{(low + high) * 0.5f, glm::length(high - low) * 0.5f};
}

// Includes switched-off children, unlike the drawing walk.
void SetLayerInTree(Node& root, int layer) {
  root.SetLayer(layer);
  for (Node* child : root.children()) SetLayerInTree(*child, layer);
}

}  // namespace lf
