// Mesh validation, normals and combining.
#include "platform/render/MeshData.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace lf {

namespace {

// An attribute is either left out altogether or given once per vertex; a list of another length is
// an error.
std::optional<std::string> CheckAttribute(const char* name, std::size_t size, std::size_t vertices) {
  if (size == 0 || size == vertices) return std::nullopt;
  return std::string(name) + ": " + std::to_string(size) + " values for " + std::to_string(vertices) +
         " vertices";
}

}  // namespace

std::optional<std::string> MeshData::Validate() const {
  const std::size_t vertices = positions.size();
  if (auto error = CheckAttribute("normals", normals.size(), vertices)) return error;
  if (auto error = CheckAttribute("colors", colors.size(), vertices)) return error;
  if (auto error = CheckAttribute("uvs", uvs.size(), vertices)) return error;
  if (indices.size() % 3 != 0) {
    return "indices: " + std::to_string(indices.size()) + " is not a multiple of 3";
  }
  // The first bad index ends the check. A mesh without vertices passes only if it has no indices
  // either.
  for (const std::uint32_t index : indices) {
    if (index >= vertices) {
      return "indices: " + std::to_string(index) + " is out of range for " + std::to_string(vertices) +
             " vertices";
    }
  }
  return std::nullopt;
}

void MeshData::RecalculateNormals() {
  // The sums below start from zero, so normals from an earlier call must not remain.
  normals.assign(positions.size(), glm::vec3(0.0f));
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // Nothing here requires Validate to have run, so a triangle with a bad corner is skipped whole
    // instead of reading past the positions.
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // The cross product's length is twice the area: larger triangles weigh more.
    const glm::vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += face;
    normals[b] += face;
    normals[c] += face;
  }
  for (glm::vec3& normal : normals) {
    const float length = glm::length(normal);
    // The sum is zero for a vertex that no triangle uses, or whose triangles have no area or
    // cancel out. It gets straight up, as dividing by the zero length would give NaN.
    normal = length > 0.0f ? normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
  }
}

void MeshData::SetColor(const glm::vec4& color) { colors.assign(positions.size(), color); }

MeshData CombineMeshes(const std::vector<MeshPart>& parts) {
  // One part with an attribute is enough to give it to the whole result, because a list must be
  // empty or match the vertex count. This has to be known before the first part is copied.
  bool anyNormals = false, anyColors = false, anyUvs = false;
  std::size_t vertexTotal = 0, indexTotal = 0;
  for (const MeshPart& part : parts) {
    anyNormals |= !part.mesh.normals.empty();
    anyColors |= !part.mesh.colors.empty();
    anyUvs |= !part.mesh.uvs.empty();
    vertexTotal += part.mesh.positions.size();
    indexTotal += part.mesh.indices.size();
  }

  MeshData combined;
  combined.positions.reserve(vertexTotal);
  combined.indices.reserve(indexTotal);
  if (anyNormals) combined.normals.reserve(vertexTotal);
  if (anyColors) combined.colors.reserve(vertexTotal);
  if (anyUvs) combined.uvs.reserve(vertexTotal);

  for (const MeshPart& part : parts) {
    const MeshData& mesh = part.mesh;
    // Taken before this part's positions are added. After a first part of 4 vertices the base is
    // 4, so index 2 of the second part becomes 6.
    const auto base = static_cast<std::uint32_t>(combined.positions.size());
    const glm::mat3 linear(part.transform);
    // The inverse transpose keeps normals at right angles to surfaces under uneven scaling: with x
    // scaled by 2, the normal direction (1, 1, 0) turns into (0.5, 1, 0).
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    // Mirroring one axis gives a negative determinant; mirroring two is a half turn, which keeps
    // the corner order.
    const bool mirrored = glm::determinant(linear) < 0.0f;

    for (const glm::vec3& position : mesh.positions) {
      combined.positions.push_back(glm::vec3(part.transform * glm::vec4(position, 1.0f)));
    }
    if (anyNormals) {
      MeshData withNormals;
      const std::vector<glm::vec3>* normals = &mesh.normals;
      // The normals are worked out in the part's own space, then turned by the same matrix as
      // given ones. withNormals must outlive the loop below, which reads its list through the
      // pointer.
      if (mesh.normals.empty()) {
        withNormals.positions = mesh.positions;
        withNormals.indices = mesh.indices;
        withNormals.RecalculateNormals();
        normals = &withNormals.normals;
      }
      for (const glm::vec3& normal : *normals) {
        const glm::vec3 turned = normalMatrix * normal;
        const float length = glm::length(turned);
        combined.normals.push_back(length > 0.0f ? turned / length : turned);
      }
    }
    if (anyColors) {
      if (mesh.colors.empty()) {
        combined.colors.insert(combined.colors.end(), mesh.positions.size(), glm::vec4(1.0f));
      } else {
        combined.colors.insert(combined.colors.end(), mesh.colors.begin(), mesh.colors.end());
      }
    }
    if (anyUvs) {
      if (mesh.uvs.empty()) {
        combined.uvs.insert(combined.uvs.end(), mesh.positions.size(), glm::vec2(0.0f));
      } else {
        combined.uvs.insert(combined.uvs.end(), mesh.uvs.begin(), mesh.uvs.end());
      }
    }
    // One or two indices left over at the end are dropped.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      combined.indices.push_back(base + mesh.indices[i]);
      // A mirror turns clockwise triangles counter-clockwise; swapping two corners restores them.
      combined.indices.push_back(base + mesh.indices[mirrored ? i + 2 : i + 1]);
      combined.indices.push_back(base + mesh.indices[mirrored ? i + 1 : i + 2]);
    }
  }
  return combined;
}

}  // namespace lf
