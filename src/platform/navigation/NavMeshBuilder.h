// Builds a room's NavMesh at run time from plain geometry: triangle meshes and area volumes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/navigation/NavBuildSettings.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMesh.h"

namespace lf {

// Either a navigation mesh or the reason it could not be built ("Navigation of room 'R': ...").
struct NavMeshBuildResult {
  std::unique_ptr<NavMesh> navMesh;
  std::string error;
  bool ok() const { return navMesh != nullptr; }
};

class NavMeshBuilder {
 public:
  explicit NavMeshBuilder(const NavBuildSettings& settings = {}) : settings_(settings) {}

  void AddMesh(NavTriangleMesh mesh) { meshes_.push_back(std::move(mesh)); }
  void AddAreaVolume(NavAreaVolume volume) { volumes_.push_back(std::move(volume)); }

  // Voxelises the walkable meshes (obstacle meshes carve them), keeps the agent radius away from
  // every edge, applies the area volumes in order and builds the tiles. Bad input (no walkable
  // triangle, indices out of range, non-finite numbers, bad settings, nothing left to walk on) gives
  // an error naming `roomName`, never a crash. The builder can be reused.
  NavMeshBuildResult Build(std::string_view roomName) const;

 private:
  NavBuildSettings settings_;
  std::vector<NavTriangleMesh> meshes_;
  std::vector<NavAreaVolume> volumes_;
};

}  // namespace lf
