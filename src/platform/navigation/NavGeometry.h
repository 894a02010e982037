// Plain input geometry of a room's navigation surface: triangle meshes, area volumes, obstacle boxes.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/navigation/NavArea.h"

namespace lf {

enum class NavMeshKind {
  WalkableSurface,  // floors, ramps, stairs: walkable where the slope allows
  Obstacle,         // walls, pillars, props: never walkable, they block what is under and around them
};

// World-space triangles: every three indices make one triangle.
struct NavTriangleMesh {
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;
  NavMeshKind kind = NavMeshKind::WalkableSurface;
};

// A vertical prism that gives the surface inside it an area type: a convex outline on the XZ plane
// (x, z pairs, either winding) between two heights. Later volumes win where volumes overlap.
struct NavAreaVolume {
  std::vector<glm::vec2> outline;
  float minY = 0.0f;
  float maxY = 0.0f;
  NavArea area = NavArea::Walkable;

  // A box turned by `yaw` radians about the Y axis (the same convention as NavObstacleBox).
  static NavAreaVolume Box(glm::vec3 center, glm::vec3 halfExtents, float yaw, NavArea area);
};

// A box turned by `yaw` radians about the Y axis (positive turns +X toward -Z, as a rotation about +Y).
struct NavObstacleBox {
  glm::vec3 center{0.0f};
  glm::vec3 halfExtents{0.5f};
  float yaw = 0.0f;
};

// The four XZ corners of a turned box, in order around it.
std::vector<glm::vec2> NavBoxCorners(glm::vec3 center, glm::vec3 halfExtents, float yaw);

// The twelve outward-facing triangles of a turned box: how box-shaped floors, walls and props enter
// the build.
NavTriangleMesh NavBoxMesh(glm::vec3 center, glm::vec3 halfExtents, float yaw, NavMeshKind kind);

}  // namespace lf
