// Primitive mesh generation. Triangle order: (b - a) x (c - a) points outward (see MeshData).
#include "platform/render/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace lf {

namespace {

constexpr float PI = 3.14159265358979323846f;

void AddVertex(MeshData& mesh, const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
  mesh.positions.push_back(position);
  mesh.normals.push_back(normal);
  mesh.uvs.push_back(uv);
}

void AddTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// A flat rectangle seen from outside with right and up as the viewer sees them (right x up points
// into the surface, so up x right is the outward normal).
void AddFace(MeshData& mesh, const glm::vec3& center, const glm::vec3& halfRight, const glm::vec3& halfUp) {
  const glm::vec3 normal = glm::normalize(glm::cross(halfUp, halfRight));
  const auto first = static_cast<std::uint32_t>(mesh.positions.size());
  AddVertex(mesh, center - halfRight - halfUp, normal, {0, 0});
  AddVertex(mesh, center + halfRight - halfUp, normal, {1, 0});
  AddVertex(mesh, center + halfRight + halfUp, normal, {1, 1});
  AddVertex(mesh, center - halfRight + halfUp, normal, {0, 1});
  AddTriangle(mesh, first, first + 2, first + 1);
  AddTriangle(mesh, first, first + 3, first + 2);
}

// Joins a grid of rows (bottom to top) of columns + 1 vertices each, starting at first; columns
// advance to the viewer's right. Zero-area triangles at poles and apexes are left out.
void AddGrid(MeshData& mesh, std::uint32_t first, int rows, int columns) {
  const auto width = static_cast<std::uint32_t>(columns + 1);
  for (int row = 0; row + 1 < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const std::uint32_t bottomLeft = first + row * width + column;
      const std::uint32_t bottomRight = bottomLeft + 1;
      const std::uint32_t topLeft = bottomLeft + width;
      const std::uint32_t topRight = topLeft + 1;
      const auto& p = mesh.positions;
      if (p[bottomLeft] != p[bottomRight]) AddTriangle(mesh, bottomLeft, topRight, bottomRight);
      if (p[topLeft] != p[topRight]) AddTriangle(mesh, bottomLeft, topLeft, topRight);
    }
  }
}

// Points on a circle in the XZ plane; the angle grows from +X towards +Z, which is to the right
// of a viewer looking at the side from outside.
glm::vec3 Around(float angle, float radius, float y) {
  return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

// A flat disc facing up (+Y) or down at height y.
void AddDisc(MeshData& mesh, float radius, float y, int segments, bool facingUp) {
  const glm::vec3 normal(0.0f, facingUp ? 1.0f : -1.0f, 0.0f);
  const auto center = static_cast<std::uint32_t>(mesh.positions.size());
  AddVertex(mesh, {0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
  for (int i = 0; i <= segments; ++i) {
    const float angle = 2.0f * PI * static_cast<float>(i) / static_cast<float>(segments);
    const glm::vec3 point = Around(angle, radius, y);
    AddVertex(mesh, point, normal, {point.x / (2.0f * radius) + 0.5f, point.z / (2.0f * radius) + 0.5f});
  }
  for (int i = 0; i < segments; ++i) {
    const std::uint32_t a = center + 1 + i, b = a + 1;
    if (facingUp) {
      AddTriangle(mesh, center, b, a);
    } else {
      AddTriangle(mesh, center, a, b);
    }
  }
}

// Rows of a round body: each row is a radius and a height, normals from the given directions.
struct Row {
  float radius;
  float y;
  float normalRadial;  // radial part of the normal
  float normalY;       // vertical part of the normal
  float v;
};

void AddRoundBody(MeshData& mesh, const std::vector<Row>& rows, int segments) {
  const auto first = static_cast<std::uint32_t>(mesh.positions.size());
  for (const Row& row : rows) {
    for (int i = 0; i <= segments; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(segments);
      const float angle = 2.0f * PI * u;
      const glm::vec3 normal = glm::normalize(Around(angle, row.normalRadial, row.normalY));
      // Exactly one point at a pole, so the seam and pole triangles are recognised as empty.
      const glm::vec3 position = row.radius == 0.0f ? glm::vec3(0.0f, row.y, 0.0f) : Around(angle, row.radius, row.y);
      AddVertex(mesh, position, normal, {u, row.v});
    }
  }
  AddGrid(mesh, first, static_cast<int>(rows.size()), segments);
}

}  // namespace

MeshData BoxMesh(const glm::vec3& size) {
  const glm::vec3 h = size * 0.5f;
  MeshData mesh;
  AddFace(mesh, {0, 0, h.z}, {-h.x, 0, 0}, {0, h.y, 0});   // +Z
  AddFace(mesh, {0, 0, -h.z}, {h.x, 0, 0}, {0, h.y, 0});   // -Z
  AddFace(mesh, {h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0});    // +X
  AddFace(mesh, {-h.x, 0, 0}, {0, 0, -h.z}, {0, h.y, 0});  // -X
  AddFace(mesh, {0, h.y, 0}, {h.x, 0, 0}, {0, 0, h.z});    // +Y
  AddFace(mesh, {0, -h.y, 0}, {-h.x, 0, 0}, {0, 0, h.z});  // -Y
  mesh.SetColor(glm::vec4(1.0f));
  return mesh;
}

MeshData SphereMesh(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  std::vector<Row> rows;
  for (int i = 0; i <= rings; ++i) {
    const float v = static_cast<float>(i) / static_cast<float>(rings);
    const float latitude = PI * (v - 0.5f);
    const float ringRadius = (i == 0 || i == rings) ? 0.0f : std::cos(latitude) * radius;
    rows.push_back({ringRadius, std::sin(latitude) * radius, std::cos(latitude), std::sin(latitude), v});
  }
  MeshData mesh;
  AddRoundBody(mesh, rows, segments);
  mesh.SetColor(glm::vec4(1.0f));
  return mesh;
}

MeshData CylinderMesh(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  MeshData mesh;
  AddRoundBody(mesh, {{radius, -h, 1.0f, 0.0f, 0.0f}, {radius, h, 1.0f, 0.0f, 1.0f}}, segments);
  AddDisc(mesh, radius, h, segments, true);
  AddDisc(mesh, radius, -h, segments, false);
  mesh.SetColor(glm::vec4(1.0f));
  return mesh;
}

MeshData ConeMesh(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  MeshData mesh;
  // The side's normal leans up by the slope: perpendicular to the line from the rim to the apex.
  AddRoundBody(mesh, {{radius, -h, height, radius, 0.0f}, {0.0f, h, height, radius, 1.0f}}, segments);
  AddDisc(mesh, radius, -h, segments, false);
  mesh.SetColor(glm::vec4(1.0f));
  return mesh;
}

MeshData CapsuleMesh(float radius, float height, int segments, int capRings) {
  segments = std::max(segments, 3);
  capRings = std::max(capRings, 1);
  height = std::max(height, 2.0f * radius);
  const float half = height * 0.5f;
  const float middle = half - radius;  // height of each hemisphere's centre
  std::vector<Row> rows;
  for (int cap = 0; cap < 2; ++cap) {
    // Without a straight middle the two equators coincide: keep only one.
    for (int i = (cap == 1 && middle <= 0.0f) ? 1 : 0; i <= capRings; ++i) {
      // Bottom cap from the pole (-90 degrees) to the equator, top cap from the equator to the pole.
      const float t = static_cast<float>(i) / static_cast<float>(capRings);
      const float latitude = cap == 0 ? PI * 0.5f * (t - 1.0f) : PI * 0.5f * t;
      const bool pole = (cap == 0 && i == 0) || (cap == 1 && i == capRings);
      const float y = std::sin(latitude) * radius + (cap == 0 ? -middle : middle);
      rows.push_back({pole ? 0.0f : std::cos(latitude) * radius, y, std::cos(latitude), std::sin(latitude),
                      height > 0.0f ? (y + half) / height : 0.0f});
    }
  }
  MeshData mesh;
  AddRoundBody(mesh, rows, segments);
  mesh.SetColor(glm::vec4(1.0f));
  return mesh;
}

MeshData PlaneMesh(const glm::vec2& size, int subdivisions) {
  subdivisions = std::max(subdivisions, 1);
  MeshData mesh;
  // Seen from above with +X to the right and +Z up: rows advance along +Z.
  for (int row = 0; row <= subdivisions; ++row) {
    for (int column = 0; column <= subdivisions; ++column) {
      const glm::vec2 uv(static_cast<float>(column) / subdivisions, static_cast<float>(row) / subdivisions);
      AddVertex(mesh, {(uv.x - 0.5f) * size.x, 0.0f, (uv.y - 0.5f) * size.y}, {0, 1, 0}, uv);
    }
  }
  AddGrid(mesh, 0, subdivisions + 1, subdivisions);
  mesh.SetColor(glm::vec4(1.0f));
  return mesh;
}

MeshData QuadMesh(const glm::vec2& size) {
  MeshData mesh;
  AddFace(mesh, glm::vec3(0.0f), {size.x * 0.5f, 0, 0}, {0, size.y * 0.5f, 0});
  mesh.SetColor(glm::vec4(1.0f));
  return mesh;
}

namespace {

// The size (pixels per unit of a mesh of radius 0.5) up to which a circle cut into `steps` chords
// per turn stays within half a pixel of the true circle: r (1 - cos(pi / steps)) <= 0.5.
float PixelsPerUnitHeld(int steps) { return 1.0f / (1.0f - std::cos(PI / static_cast<float>(steps))); }

}  // namespace

std::vector<CoarserPrimitive> CoarserPrimitives(std::string_view name) {
  // Segments around; rings (sphere) and cap rings (capsule) keep about the same angle per step.
  constexpr int SEGMENTS[] = {16, 12, 8, 6};
  std::vector<CoarserPrimitive> levels;
  for (const int segments : SEGMENTS) {
    MeshData data;
    if (name == "sphere") {
      data = SphereMesh(0.5f, segments, (segments / 2 + 1) / 2 * 2);  // even: keeps the equator
    } else if (name == "capsule") {
      data = CapsuleMesh(0.5f, 2.0f, segments, std::max(2, segments / 4));
    } else if (name == "cylinder") {
      data = CylinderMesh(0.5f, 2.0f, segments);
    } else if (name == "cone") {
      data = ConeMesh(0.5f, 1.0f, segments);
    } else {
      return {};
    }
    levels.push_back({std::move(data), PixelsPerUnitHeld(segments)});
  }
  return levels;
}

}  // namespace lf
