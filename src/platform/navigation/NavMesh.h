// A room's navigation surface: nearest-point, trace and path queries, obstacles that cut the surface
// while closed, and the crowd of agents walking on it.
//
// Built by NavMeshBuilder from plain geometry (no scene objects). Typical use:
//   NavMeshBuilder builder(settings);
//   builder.AddMesh(floor); builder.AddMesh(walls); builder.AddAreaVolume(doorway);
//   NavMeshBuildResult built = builder.Build("Room 12");      // built.error names the room on failure
//   NavMesh& nav = *built.navMesh;
//   nav.SamplePosition(point, 2.0f, NAV_MASK_PLACEMENT);      // nearest walkable point within 2 m
//   nav.Raycast(from, to, NAV_MASK_PLACEMENT);                 // trace that stops at an edge
//   nav.CalculatePath(from, to);                               // corner points
//   NavObstacleId gate = nav.AddObstacle(box);                 // closed: cuts the surface at once
//   nav.SetObstacleClosed(gate, false);                        // opened: the surface is whole again
//   NavAgentId id = nav.crowd().AddAgent(position, params);    // agents: see NavCrowd.h
//   nav.crowd().Step(0.02f);
// Everything runs on the main thread; obstacle changes take effect before the call returns.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/navigation/NavArea.h"
#include "platform/navigation/NavBuildSettings.h"
#include "platform/navigation/NavGeometry.h"

namespace lf {

class NavCrowd;
struct NavMeshData;

// A trace along the surface: `hit` when an edge of the surface stopped it before the target, with
// `position` where it stopped; otherwise `position` is the target on the surface.
struct NavTrace {
  glm::vec3 position{0.0f};
  bool hit = false;
};

// Corner points from the start to the end, both included. `complete` is false when the target cannot
// be reached and the path ends at the reachable point nearest to it.
struct NavPath {
  std::vector<glm::vec3> corners;
  bool complete = true;
};

// Names an obstacle of one NavMesh. The zero id names nothing.
struct NavObstacleId {
  std::uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(NavObstacleId, NavObstacleId) = default;
};

class NavMesh {
 public:
  // Built by NavMeshBuilder only.
  NavMesh(std::string roomName, const NavBuildSettings& settings, std::unique_ptr<NavMeshData> data);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  const std::string& roomName() const { return roomName_; }
  const NavBuildSettings& settings() const { return settings_; }

  // The nearest point of the surface of the masked areas within `maxDistance` (straight-line) of
  // `point`; nothing when there is none.
  std::optional<glm::vec3> SamplePosition(glm::vec3 point, float maxDistance, NavAreaMask mask = NAV_AREA_ALL) const;

  // Whether `point` lies on the surface of the masked areas: over a polygon and within the climb
  // height of it.
  bool IsOnSurface(glm::vec3 point, NavAreaMask mask = NAV_AREA_ALL) const;

  // Traces over the surface from `from` toward `to` (on the XZ plane). `from` is first moved to the
  // surface nearby; when there is no surface near it the trace is a hit at `from`.
  NavTrace Raycast(glm::vec3 from, glm::vec3 to, NavAreaMask mask = NAV_AREA_ALL) const;

  // Nothing when no surface is near `from` or `to`.
  std::optional<NavPath> CalculatePath(glm::vec3 from, glm::vec3 to, NavAreaMask mask = NAV_AREA_ALL) const;

  // Adds a box obstacle, closed or open. A closed obstacle cuts its box, grown by the agent radius,
  // out of the surface. The zero id when the obstacle table is full (logged).
  NavObstacleId AddObstacle(const NavObstacleBox& box, bool closed = true);
  void SetObstacleClosed(NavObstacleId id, bool closed);
  bool IsObstacleClosed(NavObstacleId id) const;
  void RemoveObstacle(NavObstacleId id);

  NavCrowd& crowd() { return *crowd_; }
  const NavCrowd& crowd() const { return *crowd_; }

 private:
  struct Obstacle {
    NavObstacleBox box;
    std::uint32_t ref = 0;  // the tile cache's obstacle while closed, else 0
  };

  bool Close(Obstacle& obstacle);
  void Open(Obstacle& obstacle);
  // Rebuilds the tiles touched by pending obstacle changes.
  void FlushObstacleChanges();

  std::string roomName_;
  NavBuildSettings settings_;
  std::unique_ptr<NavMeshData> data_;
  std::unique_ptr<NavCrowd> crowd_;  // after data_: destroyed first, it points into it
  std::vector<std::optional<Obstacle>> obstacles_;  // NavObstacleId.value - 1 indexes it
};

}  // namespace lf
