// Plain mesh geometry (positions, normals, vertex colours, uvs, triangles) and combining meshes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace lf {

// Triangles are listed so that (b - a) x (c - a) points out of the visible side, which with the
// renderer's camera (looking along its +Z, +X to the right) makes them clockwise on screen.
// Texture coordinates: (0, 0) is the bottom-left of an image, (1, 1) its top-right.
struct MeshData {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;   // empty: computed from the triangles when uploaded
  std::vector<glm::vec4> colors;    // empty: white
  std::vector<glm::vec2> uvs;       // empty: (0, 0)
  std::vector<std::uint32_t> indices;  // three per triangle

  std::size_t vertexCount() const { return positions.size(); }
  std::size_t triangleCount() const { return indices.size() / 3; }

  // Why the data cannot be drawn ("indices: 7 is out of range for 4 vertices"), or nothing.
  std::optional<std::string> Validate() const;

  // Smooth normals: each vertex gets the normalised sum of its triangles' area-weighted normals.
  void RecalculateNormals();
  // Sets every vertex colour (filling the list when it was empty).
  void SetColor(const glm::vec4& color);
};

// One mesh placed by a transform, for CombineMeshes.
struct MeshPart {
  const MeshData& mesh;
  glm::mat4 transform{1.0f};
};

// One mesh holding every part in order: the vertices of part k follow those of part k - 1, so a
// caller can find a part's vertices by counting. A part without colours (or uvs, normals) gets
// white (or (0, 0), computed normals) when another part has them. A mirroring transform flips the
// part's triangles so they stay visible from the same side.
MeshData CombineMeshes(const std::vector<MeshPart>& parts);

}  // namespace lf
