/*
 * Builds a strip of vertex columns with a border quad behind it and shows progress by repainting
 * the columns. BuildMesh puts the strip's vertices first, and Recolor relies on that order: it
 * counts from vertex 0 and leaves the border after them alone. The strip has one column more than
 * segments, since both of its ends need vertices.
 */
#include "presentation/bars/DynamicLinearBar.h"

#include <algorithm>

#include "platform/render_nodes/RenderComponents.h"
#include "platform/scene/ComponentConfig.h"

namespace lf {

MeshData DynamicLinearBar::CreateBarMesh(const glm::vec2& size, const glm::vec3& center, int segments,
                                         const glm::vec4& color) {
  MeshData mesh;
  const int columns = std::max(segments, 1);
  for (int i = 0; i <= columns; ++i) {
    // The columns are centred on x = 0: width 1 with 8 segments puts column 0 at -0.5, column 4 at
    // 0 and column 8 at 0.5.
    const float x = size.x / static_cast<float>(columns) * static_cast<float>(i) - size.x / 2.0f;
    const float u = static_cast<float>(i % 2);
    mesh.positions.push_back(center + glm::vec3(x, size.y / 2.0f, 0.0f));
    mesh.positions.push_back(center + glm::vec3(x, -size.y / 2.0f, 0.0f));
    mesh.uvs.emplace_back(u, 1.0f);
    mesh.uvs.emplace_back(u, 0.0f);
  }
  for (int j = 0; j < columns; ++j) {
    const auto a = static_cast<std::uint32_t>(2 * j);
    // a and a + 1 are the top and bottom of column j, a + 2 and a + 3 those of the next. Both
    // triangles run the same way round, so they face the same side.
    mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
  }
  mesh.SetColor(color);
  return mesh;
}

MeshData DynamicLinearBar::CreateBorderMesh(const glm::vec2& size, const glm::vec3& center, const glm::vec4& color) {
  MeshData mesh;
  const float w = size.x / 2.0f;
  const float h = size.y / 2.0f;
  mesh.positions = {center + glm::vec3(-w, h, 0.0f), center + glm::vec3(-w, -h, 0.0f), center + glm::vec3(w, h, 0.0f),
                    center + glm::vec3(w, -h, 0.0f)};
  mesh.uvs.assign(4, glm::vec2(0.0f));
  mesh.indices = {0, 1, 2, 1, 3, 2};
  mesh.SetColor(color);
  return mesh;
}

MeshData DynamicLinearBar::BuildMesh() const {
  const MeshData bar = CreateBarMesh(barSize, glm::vec3(0.0f), segments, firstColor);
  const MeshData border = CreateBorderMesh(borderSize, glm::vec3(0.0f, 0.0f, -0.01f), borderColor);
  // Bar first: its vertices are 0 .. 2 × segments + 1 of the combined mesh.
  return CombineMeshes({MeshPart{bar}, MeshPart{border}});
}

void DynamicLinearBar::Recolor(float progress, std::vector<glm::vec4>& colors) const {
  // segments must still be the count the mesh was built with; a larger one would carry the loop
  // into the border's vertices, so call RebuildMesh after changing it.
  const int columns = std::max(segments, 1);
  // Progress 0.5 with 8 segments gives 0.5 × 9 = 4.5, so 4 of the 9 columns change. Progress 0
  // gives 9, which is all of them.
  const int k = static_cast<int>((1.0f - progress) * static_cast<float>(columns + 1));
  for (int i = 0; i <= columns; ++i) {
    const std::size_t top = static_cast<std::size_t>(2 * i);
    if (top + 1 >= colors.size()) break;
    const glm::vec4& color = i < k ? secondColor : firstColor;
    colors[top] = color;
    colors[top + 1] = color;
  }
}

void DynamicLinearBar::SetVisible(bool value) {
  // Asking through meshRenderer() adds a renderer when the node has none, even if the bar is only
  // being hidden.
  if (MeshRenderer* shown = meshRenderer()) shown->SetEnabled(value);
}

void DynamicLinearBar::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  const JsonReader border = f.Object("borderSize");
  borderSize = {border.Float("x", borderSize.x), border.Float("y", borderSize.y)};
  const JsonReader bar = f.Object("barSize");
  barSize = {bar.Float("x", barSize.x), bar.Float("y", barSize.y)};
  segments = f.Int("segments", segments);
  borderColor = f.Color("borderColor", borderColor);
  firstColor = f.Color("firstColor", firstColor);
  secondColor = f.Color("secondColor", secondColor);
  if (segments < 1) {
    f.FieldError("segments", "must be at least 1");
    segments = 1;
  }
}

}  // namespace lf
