/*
 * Turns boxes placed on scene nodes into world-space input for a navigation mesh build. Configure
 * fills a box from its JSON fields, WorldMesh or WorldVolume carries it through the node's
 * transform, and BuildNavMesh feeds the boxes found under a root to one NavMeshBuilder. A geometry
 * box takes the node's full transform, while an area box keeps only its position, scale and turn
 * about the vertical axis.
 */
#include "platform/nav_agents/NavMeshSource.h"

#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/ComponentConfig.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"

namespace lf {

NavTriangleMesh NavMeshSource::WorldMesh() const {
  // Read from right to left: a unit box is sized, shifted to center, then moved by the node, so
  // center is in node units and size does not scale it. With size.x 4 and center.x 1, a corner at
  // 0.5 lands at 3 in node space.
  glm::mat4 world = node().localToWorld() * glm::translate(glm::mat4(1.0f), center) * glm::scale(glm::mat4(1.0f), size);
  NavTriangleMesh unit = NavBoxMesh(glm::vec3(0.0f), glm::vec3(0.5f), 0.0f, kind);
  for (glm::vec3& vertex : unit.vertices) vertex = glm::vec3(world * glm::vec4(vertex, 1.0f));
  // A mirroring scale turns the triangles inside out; keep them facing outwards.
  if (glm::determinant(glm::mat3(world)) < 0.0f) {
    // Swapping two corners reverses a triangle's winding. One negative scale axis needs this; two
    // cancel out and leave the determinant positive.
    for (std::size_t i = 0; i + 2 < unit.indices.size(); i += 3) std::swap(unit.indices[i + 1], unit.indices[i + 2]);
  }
  return unit;
}

NavAreaVolume NavAreaSource::WorldVolume() const {
  glm::vec3 worldCenter = node().TransformPoint(center);
  glm::vec3 forward = node().forward();
  float yaw = std::atan2(forward.x, forward.z);  // the turn about +Y that takes +Z to forward
  glm::mat4 world = node().localToWorld();
  // The length of a basis column is the scale along that axis, and it stays positive for a
  // mirrored node.
  glm::vec3 scale(glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])), glm::length(glm::vec3(world[2])));
  return NavAreaVolume::Box(worldCenter, size * scale * 0.5f, yaw, area);
}

namespace {

glm::vec3 ReadSize(const JsonReader& f, glm::vec3 fallback) {
  glm::vec3 size = f.Vector3("size", fallback);
  if (size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f) f.FieldError("size", "every side must be above 0");
  return size;
}

}  // namespace

void NavMeshSource::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  // An absent kind selects walkable, whereas an absent center or size keeps the component's
  // current value.
  std::string text = f.String("kind", "walkable");
  if (text == "walkable") {
    kind = NavMeshKind::WalkableSurface;
  } else if (text == "obstacle") {
    kind = NavMeshKind::Obstacle;
  } else {
    f.FieldError("kind", "expected \"walkable\" or \"obstacle\"");
  }
  center = f.Vector3("center", center);
  size = ReadSize(f, size);
}

void NavAreaSource::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  std::string text = f.String("area", "notWalkable");
  if (text == "walkable") {
    area = NavArea::Walkable;
  } else if (text == "notWalkable") {
    area = NavArea::NotWalkable;
  } else if (text == "noTraps") {
    area = NavArea::NoTraps;
  } else {
    f.FieldError("area", "expected \"walkable\", \"notWalkable\" or \"noTraps\"");
  }
  center = f.Vector3("center", center);
  size = ReadSize(f, size);
}

NavMeshBuildResult BuildNavMesh(const Node& root, std::string_view roomName, const NavBuildSettings& settings) {
  NavMeshBuilder builder(settings);
  std::vector<NavMeshSource*> sources;
  root.GetComponentsInChildren(sources);
  for (NavMeshSource* source : sources) builder.AddMesh(source->WorldMesh());
  std::vector<NavAreaSource*> areas;
  root.GetComponentsInChildren(areas);
  for (NavAreaSource* area : areas) builder.AddAreaVolume(area->WorldVolume());
  return builder.Build(roomName);
}

void RegisterNavSourceComponents(ComponentRegistry& registry) {
  registry.Register<NavMeshSource>("NavMeshSource");
  registry.Register<NavAreaSource>("NavAreaSource");
}

}  // namespace lf
