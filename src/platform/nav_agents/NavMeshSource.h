// Room geometry that makes the walkable surface: boxes on nodes marked as walkable surface
// (floors, ramps) or obstacles (walls, pillars), and area boxes that give the surface inside them an
// area type. BuildNavMesh collects them under a root node (a room) and builds its surface.
#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "platform/navigation/NavArea.h"
#include "platform/navigation/NavBuildSettings.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/scene/Component.h"

namespace lf {

class ComponentRegistry;
class Node;

// A box of geometry in its node's space (any rotation and scale).
class NavMeshSource : public Component {
 public:
  NavMeshKind kind = NavMeshKind::WalkableSurface;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};

  NavTriangleMesh WorldMesh() const;
  void Configure(const ComponentConfig& config) override;
};

// A box that marks the surface inside it (turned about the vertical axis only).
class NavAreaSource : public Component {
 public:
  NavArea area = NavArea::NotWalkable;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};

  NavAreaVolume WorldVolume() const;
  void Configure(const ComponentConfig& config) override;
};

// The surface of every active source under root; the error names the room when it can't be built.
NavMeshBuildResult BuildNavMesh(const Node& root, std::string_view roomName, const NavBuildSettings& settings = {});

// "NavMeshSource", "NavAreaSource".
void RegisterNavSourceComponents(ComponentRegistry& registry);

}  // namespace lf
