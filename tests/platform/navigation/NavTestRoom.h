// The small room the navigation tests walk in: a 12 x 12 m floor, walls, a pillar and two areas.
#pragma once

#include <cmath>

#include <glm/vec3.hpp>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshBuilder.h"

namespace lf::test {

// The floor's top is y = 0 and spans x, z in [-6, 6]; the walls' inner faces are at ±5.6, so with
// the default agent radius the walkable surface ends near ±5.1 (radius rounded up to whole cells).
inline constexpr float WALL_INNER = 5.6f;
inline constexpr float PILLAR_HALF = 0.5f;  // a 1 x 1 m pillar at the centre
inline const glm::vec3 NO_TRAPS_CENTER{3.5f, 0.0f, 3.5f};      // NoTraps area, 2 x 2 m
inline const glm::vec3 NOT_WALKABLE_CENTER{-3.5f, 0.0f, 3.5f};  // NotWalkable area, 2 x 2 m

inline NavMeshBuilder TestRoomBuilder(const NavBuildSettings& settings = {}) {
  NavMeshBuilder builder(settings);
  builder.AddMesh(NavBoxMesh({0, -0.1f, 0}, {6, 0.1f, 6}, 0, NavMeshKind::WalkableSurface));
  const float wall = WALL_INNER + 0.2f;
  builder.AddMesh(NavBoxMesh({wall, 1.5f, 0}, {0.2f, 1.5f, 6}, 0, NavMeshKind::Obstacle));
  builder.AddMesh(NavBoxMesh({-wall, 1.5f, 0}, {0.2f, 1.5f, 6}, 0, NavMeshKind::Obstacle));
  builder.AddMesh(NavBoxMesh({0, 1.5f, wall}, {6, 1.5f, 0.2f}, 0, NavMeshKind::Obstacle));
  builder.AddMesh(NavBoxMesh({0, 1.5f, -wall}, {6, 1.5f, 0.2f}, 0, NavMeshKind::Obstacle));
  builder.AddMesh(NavBoxMesh({0, 1.5f, 0}, {PILLAR_HALF, 1.5f, PILLAR_HALF}, 0, NavMeshKind::Obstacle));
  builder.AddAreaVolume(NavAreaVolume::Box(NO_TRAPS_CENTER, {1, 1, 1}, 0, NavArea::NoTraps));
  builder.AddAreaVolume(NavAreaVolume::Box(NOT_WALKABLE_CENTER, {1, 1, 1}, 0, NavArea::NotWalkable));
  return builder;
}

inline std::unique_ptr<NavMesh> BuildTestRoom() {
  NavMeshBuildResult result = TestRoomBuilder().Build("Test Room");
  return std::move(result.navMesh);
}

}  // namespace lf::test
