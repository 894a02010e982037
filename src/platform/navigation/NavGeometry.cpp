// Turned boxes as outlines on the XZ plane.
#include "platform/navigation/NavGeometry.h"

#include <cmath>

namespace lf {

std::vector<glm::vec2> NavBoxCorners(glm::vec3 center, glm::vec3 halfExtents, float yaw) {
  // A rotation by yaw about +Y takes local (x, z) to (x cos + z sin, -x sin + z cos).
  const float c = std::cos(yaw);
  const float s = std::sin(yaw);
  const glm::vec2 local[4] = {{-halfExtents.x, -halfExtents.z},
                              {halfExtents.x, -halfExtents.z},
                              {halfExtents.x, halfExtents.z},
                              {-halfExtents.x, halfExtents.z}};
  std::vector<glm::vec2> corners;
  corners.reserve(4);
  for (const glm::vec2& p : local) corners.push_back({center.x + p.x * c + p.y * s, center.z - p.x * s + p.y * c});
  return corners;
}

NavTriangleMesh NavBoxMesh(glm::vec3 center, glm::vec3 halfExtents, float yaw, NavMeshKind kind) {
  const std::vector<glm::vec2> corners = NavBoxCorners(center, halfExtents, yaw);
  NavTriangleMesh mesh;
  mesh.kind = kind;
  for (float y : {center.y - halfExtents.y, center.y + halfExtents.y})
    for (glm::vec2 c : corners) mesh.vertices.push_back({c.x, y, c.y});
  // Windings chosen so that cross(b - a, c - a) points out of the box (Recast reads up-facing
  // triangles as floor).
  mesh.indices = {4, 6, 5, 4, 7, 6, 0, 1, 2, 0, 2, 3};
  for (std::uint32_t i = 0; i < 4; ++i) {
    const std::uint32_t j = (i + 1) % 4;
    mesh.indices.insert(mesh.indices.end(), {i, j + 4, j, i, i + 4, j + 4});
  }
  return mesh;
}

NavAreaVolume NavAreaVolume::Box(glm::vec3 center, glm::vec3 halfExtents, float yaw, NavArea area) {
  return NavAreaVolume{NavBoxCorners(center, halfExtents, yaw), center.y - halfExtents.y, center.y + halfExtents.y, area};
}

}  // namespace lf
