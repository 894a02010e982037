// Queries over a room's navigation surface and the obstacles that cut it.
#include "platform/navigation/NavMesh.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/log/Log.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavMeshData.h"

namespace lf {
namespace {

// Raycast and CalculatePath keep polygon lists of this size on the stack. A corridor of more than
// 256 polygons is cut short, so its last polygon is not the target's and CalculatePath reports the
// path as incomplete.
constexpr int MAX_PATH_POLYS = 256;
constexpr int MAX_PATH_CORNERS = 256;
// Each tile cache update rebuilds one tile; a room has a few dozen at most.
constexpr int MAX_TILE_UPDATES = 4096;
constexpr float EDGE_TOLERANCE = 1e-3f;

// With no exclude flags, the include flags of `mask` alone decide which polygons a query may use.
dtQueryFilter MaskFilter(NavAreaMask mask) {
  dtQueryFilter filter;
  filter.setIncludeFlags(DetourIncludeFlags(mask));
  filter.setExcludeFlags(0);
  return filter;
}

// The polygon under or nearest to `point` within the start-point reach.
dtPolyRef Snap(const NavMeshData& data, const dtQueryFilter& filter, glm::vec3 point, glm::vec3& snapped) {
  // Detour leaves the reference at 0 when no polygon lies in the search box, so callers must test
  // for 0 before they use `snapped`.
  dtPolyRef ref = 0;
  data.query->findNearestPoly(Ptr(point), Ptr(data.snapHalfExtents), &filter, &ref, Ptr(snapped));
  return ref;
}

}  // namespace

// `data` must not be null: members are initialised in declaration order, so data_ already owns it
// when the crowd is made from *data_.
NavMesh::NavMesh(std::string roomName, const NavBuildSettings& settings, std::unique_ptr<NavMeshData> data)
    : roomName_(std::move(roomName)), settings_(settings), data_(std::move(data)), crowd_(std::make_unique<NavCrowd>(*data_)) {}

// Defined here because the header only forward-declares NavMeshData and NavCrowd, and unique_ptr
// needs the complete types to delete them.
NavMesh::~NavMesh() = default;

std::optional<glm::vec3> NavMesh::SamplePosition(glm::vec3 point, float maxDistance, NavAreaMask mask) const {
  // Written as a negated comparison so that NaN is refused along with negative distances.
  if (!(maxDistance >= 0.0f)) return std::nullopt;
  const dtQueryFilter filter = MaskFilter(mask);
  const glm::vec3 halfExtents(maxDistance);
  dtPolyRef ref = 0;
  glm::vec3 nearest(0.0f);
  data_->query->findNearestPoly(Ptr(point), Ptr(halfExtents), &filter, &ref, Ptr(nearest));
  if (ref == 0) return std::nullopt;
  // The search box reaches past the sphere in its corners.
  if (glm::distance(point, nearest) > maxDistance) return std::nullopt;
  return nearest;
}

bool NavMesh::IsOnSurface(glm::vec3 point, NavAreaMask mask) const {
  const dtQueryFilter filter = MaskFilter(mask);
  // Surface heights come in steps of cellHeight, so a climb smaller than one cell, or zero, would
  // be too strict a limit.
  const float reach = std::max(data_->agentClimb, settings_.cellHeight);
  const glm::vec3 halfExtents(settings_.cellSize, reach, settings_.cellSize);
  dtPolyRef ref = 0;
  glm::vec3 nearest(0.0f);
  bool overPolygon = false;
  data_->query->findNearestPoly(Ptr(point), Ptr(halfExtents), &filter, &ref, Ptr(nearest), &overPolygon);
  if (ref == 0 || std::abs(nearest.y - point.y) > reach) return false;
  // Points on a polygon's edge (where traces and moves stop) may test as just outside it.
  const float dx = nearest.x - point.x;
  const float dz = nearest.z - point.z;
  return overPolygon || dx * dx + dz * dz <= EDGE_TOLERANCE * EDGE_TOLERANCE;
}

NavTrace NavMesh::Raycast(glm::vec3 from, glm::vec3 to, NavAreaMask mask) const {
  const dtQueryFilter filter = MaskFilter(mask);
  glm::vec3 start(0.0f);
  const dtPolyRef startRef = Snap(*data_, filter, from, start);
  if (startRef == 0) return NavTrace{from, true};
  // Detour sets t to FLT_MAX when nothing stops the ray, otherwise to the fraction travelled. From
  // x = 0 to x = 10, t = 0.4 is a hit at x = 4.
  float t = 0.0f;
  glm::vec3 normal(0.0f);
  dtPolyRef polys[MAX_PATH_POLYS];
  int polyCount = 0;
  data_->query->raycast(startRef, Ptr(start), Ptr(to), &filter, &t, Ptr(normal), polys, &polyCount, MAX_PATH_POLYS);
  const bool hit = t <= 1.0f;
  glm::vec3 end = hit ? start + (to - start) * t : to;
  // The trace runs on the XZ plane; take the height of the polygon it ended on.
  if (polyCount > 0) {
    float height = end.y;
    // getPolyHeight fails when `end` is outside that polygon, and the height from the line above
    // is then kept.
    if (dtStatusSucceed(data_->query->getPolyHeight(polys[polyCount - 1], Ptr(end), &height))) end.y = height;
  }
  return NavTrace{end, hit};
}

std::optional<NavPath> NavMesh::CalculatePath(glm::vec3 from, glm::vec3 to, NavAreaMask mask) const {
  const dtQueryFilter filter = MaskFilter(mask);
  glm::vec3 start(0.0f);
  glm::vec3 end(0.0f);
  const dtPolyRef startRef = Snap(*data_, filter, from, start);
  const dtPolyRef endRef = Snap(*data_, filter, to, end);
  if (startRef == 0 || endRef == 0) return std::nullopt;

  dtPolyRef polys[MAX_PATH_POLYS];
  int polyCount = 0;
  const dtStatus status =
      data_->query->findPath(startRef, endRef, Ptr(start), Ptr(end), &filter, polys, &polyCount, MAX_PATH_POLYS);
  if (dtStatusFailed(status) || polyCount == 0) return std::nullopt;
  NavPath path;
  // The last polygon differs from endRef when the target is unreachable or the list was cut short.
  // The partial flag also covers a search that ran out of nodes.
  path.complete = polys[polyCount - 1] == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT);
  if (polys[polyCount - 1] != endRef) {
    glm::vec3 closest = end;
    // The straight path must end inside the corridor, so the end moves to the last polygon's point
    // closest to the requested target. If the call fails, the snapped end stays.
    data_->query->closestPointOnPoly(polys[polyCount - 1], Ptr(to), Ptr(closest), nullptr);
    end = closest;
  }
  float corners[MAX_PATH_CORNERS * 3];
  int cornerCount = 0;
  data_->query->findStraightPath(Ptr(start), Ptr(end), polys, polyCount, corners, nullptr, nullptr, &cornerCount,
                                 MAX_PATH_CORNERS);
  path.corners.reserve(static_cast<size_t>(cornerCount));
  for (int i = 0; i < cornerCount; ++i) path.corners.push_back(Vec(corners + i * 3));
  return path;
}

// The id is the slot index plus one: the first obstacle gets id 1 and lives in slot 0. An obstacle
// added open takes a slot here but none in the tile cache. If Close fails, nothing is stored.
NavObstacleId NavMesh::AddObstacle(const NavObstacleBox& box, bool closed) {
  Obstacle obstacle{box, 0};
  if (closed && !Close(obstacle)) return NavObstacleId{};
  obstacles_.push_back(obstacle);
  return NavObstacleId{static_cast<std::uint32_t>(obstacles_.size())};
}

void NavMesh::SetObstacleClosed(NavObstacleId id, bool closed) {
  if (!id || id.value > obstacles_.size() || !obstacles_[id.value - 1]) return;
  Obstacle& obstacle = *obstacles_[id.value - 1];
  // Closing twice would add a second tile cache obstacle and lose the reference to the first.
  if (closed == (obstacle.ref != 0)) return;
  if (closed) {
    Close(obstacle);
  } else {
    Open(obstacle);
  }
}

bool NavMesh::IsObstacleClosed(NavObstacleId id) const {
  if (!id || id.value > obstacles_.size() || !obstacles_[id.value - 1]) return false;
  return obstacles_[id.value - 1]->ref != 0;
}

// Opens the obstacle first so that its cut is lifted, then empties the slot without erasing it.
// Erasing would shift the later slots and make their ids name other obstacles.
void NavMesh::RemoveObstacle(NavObstacleId id) {
  if (!id || id.value > obstacles_.size() || !obstacles_[id.value - 1]) return;
  Open(*obstacles_[id.value - 1]);
  obstacles_[id.value - 1].reset();
}

bool NavMesh::Close(Obstacle& obstacle) {
  // The tile cache cuts exactly the box; agents' centres must stay a radius away from it.
  glm::vec3 halfExtents = obstacle.box.halfExtents;
  // The build erodes the surface by the agent radius, but this cut comes later and has to add it
  // itself. Half extents of 0.5 with radius 0.3 become 0.8. Only the local copy grows, so closing
  // again does not add the radius twice.
  halfExtents.x += data_->agentRadius;
  halfExtents.z += data_->agentRadius;
  dtObstacleRef ref = 0;
  const dtStatus status =
      data_->tileCache->addBoxObstacle(Ptr(obstacle.box.center), Ptr(halfExtents), obstacle.box.yaw, &ref);
  if (dtStatusFailed(status) || ref == 0) {
    Log::Warning("Navigation of room '" + roomName_ + "': no room for another closed obstacle (" +
                 std::to_string(settings_.maxObstacles) + " at most)");
    return false;
  }
  obstacle.ref = ref;
  FlushObstacleChanges();
  return true;
}

void NavMesh::Open(Obstacle& obstacle) {
  if (obstacle.ref == 0) return;
  // This only queues the removal; the flush below carries it out.
  data_->tileCache->removeObstacle(obstacle.ref);
  obstacle.ref = 0;
  FlushObstacleChanges();
}

// One update call handles the queued requests and rebuilds at most one tile, hence the loop until
// the cache reports it is up to date. The crowd is told last, after the tiles have changed, and
// also when an update fails.
void NavMesh::FlushObstacleChanges() {
  bool upToDate = false;
  for (int i = 0; i < MAX_TILE_UPDATES && !upToDate; ++i) {
    if (dtStatusFailed(data_->tileCache->update(0.0f, data_->navMesh.get(), &upToDate))) break;
  }
  crowd_->OnSurfaceChanged();
}

}  // namespace lf
