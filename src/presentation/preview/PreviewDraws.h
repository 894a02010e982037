// Drawing switched-off models for the preview cameras: the mesh draws of a subtree as the frame
// would have them, whatever the nodes' active flags.
#pragma once

#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace lf {

class Node;
struct RenderFrame;

// Every MeshRenderer under root (root included), at `place` × its world matrix, on `layer`.
void AppendMeshDraws(const Node& root, const glm::mat4& place, int layer, RenderFrame& frame);
// A sphere around what AppendMeshDraws would draw of root, in world space, from the primitives'
// boxes (a unit cube, a sphere of diameter 1, a cylinder or capsule 2 tall ...; a mesh set from code
// counts as a unit cube); nothing when root draws no mesh.
struct ModelSphere {
  glm::vec3 center{0.0f};
  float radius = 0.0f;
};
std::optional<ModelSphere> ModelBounds(const Node& root);
// Sets the layer of root and every node below it.
void SetLayerInTree(Node& root, int layer);

}  // namespace lf
