// A flat bar cut into `segments` vertical columns in front of a slightly larger border rectangle
// (0.01 behind it along -z). It empties from the left: with k = ⌊(1 − progress) × (segments + 1)⌋
// columns 0..k−1 take secondColor and the rest firstColor; the border keeps its colour.
#pragma once

#include <glm/vec2.hpp>

#include "presentation/bars/ProceduralBar.h"

namespace lf {

class DynamicLinearBar : public ProceduralBar {
 public:
  glm::vec2 borderSize{1.1f, 0.6f};
  glm::vec2 barSize{1.0f, 0.5f};
  int segments = 8;
  glm::vec4 borderColor{0.0f, 0.0f, 0.0f, 1.0f};
  glm::vec4 firstColor{0.0f, 1.0f, 0.0f, 1.0f};
  glm::vec4 secondColor{1.0f, 0.0f, 0.0f, 1.0f};

  // Enables or disables the node's renderer.
  void SetVisible(bool value) override;

  // The columns' vertices: 2 × (segments + 1), top then bottom per column, with uvs (i mod 2, 1)
  // and (i mod 2, 0); two triangles per column gap.
  static MeshData CreateBarMesh(const glm::vec2& size, const glm::vec3& center, int segments, const glm::vec4& color);
  // Four vertices (top-left, bottom-left, top-right, bottom-right), two triangles.
  static MeshData CreateBorderMesh(const glm::vec2& size, const glm::vec3& center, const glm::vec4& color);

  void Configure(const ComponentConfig& config) override;

 protected:
  MeshData BuildMesh() const override;
  void Recolor(float progress, std::vector<glm::vec4>& colors) const override;
};

}  // namespace lf
