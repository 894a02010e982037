// Mesh draws of switched-off preview models.
#include "presentation/preview/PreviewDraws.h"

#include <vector>

#include "platform/render/RenderFrame.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/scene/Node.h"

namespace lf {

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

void SetLayerInTree(Node& root, int layer) {
  root.SetLayer(layer);
  for (Node* child : root.children()) SetLayerInTree(*child, layer);
}

}  // namespace lf
