// Drawing switched-off models for the preview cameras: the mesh draws of a subtree as the frame
// would have them, whatever the nodes' active flags.
#pragma once

#include <glm/mat4x4.hpp>

namespace lf {

class Node;
struct RenderFrame;

// Every MeshRenderer under root (root included), at `place` × its world matrix, on `layer`.
void AppendMeshDraws(const Node& root, const glm::mat4& place, int layer, RenderFrame& frame);
// Sets the layer of root and every node below it.
void SetLayerInTree(Node& root, int layer);

}  // namespace lf
