// The mesh side shared by the procedural bars: the geometry is built once (RebuildMesh) and handed
// to the node's MeshRenderer through the renderer's procedural meshes; a progress change only
// rewrites the vertex colours. Without a renderer (no RenderScene) the bar keeps its data and
// colours all the same, so it works and can be checked headless.
#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "platform/render/MeshData.h"
#include "platform/render/RenderHandles.h"
#include "platform/scene/Weak.h"
#include "presentation/bars/ProgressBar.h"

namespace lf {

class MeshRenderer;
class Renderer;

class ProceduralBar : public ProgressBar {
 public:
  // Builds the mesh again from the fields (also done when the bar is created) and shows the last
  // progress on it.
  void RebuildMesh();
  void SetProgress(float progress) override;

  float progress() const { return progress_; }
  // The mesh as built and the colours as last written.
  const MeshData& meshData() const { return mesh_; }
  const std::vector<glm::vec4>& colors() const { return colors_; }
  MeshHandle meshHandle() const { return handle_; }
  // The node's renderer (one is added when the node has none).
  MeshRenderer* meshRenderer();

 protected:
  void Awake() override;
  void OnDestroy() override;

  // The kind's geometry with every vertex in its filled colour.
  virtual MeshData BuildMesh() const = 0;
  // Writes the colours of `progress` (already clamped) into `colors`; the vertices the kind does
  // not recolour keep theirs.
  virtual void Recolor(float progress, std::vector<glm::vec4>& colors) const = 0;

 private:
  Renderer* renderer() const;

  MeshData mesh_;
  std::vector<glm::vec4> colors_;  // read from the built mesh, then rewritten in place
  MeshHandle handle_;
  Weak<MeshRenderer> meshRenderer_;
  float progress_ = 1.0f;
  bool built_ = false;
};

}  // namespace lf
