// The colliders of a scene and the overlap and ray queries the game's attacks run against them.
//
// Independent of the scene graph: whoever owns a collider adds it, keeps its handle and pushes
// the carrying object's world pose each frame.
//
// Query results are deterministic: each collider at most once, nearest first by the distance
// from the query's centre to the collider's nearest point (0 for every collider containing the
// centre), then by the distance to the collider's own centre, then oldest collider first.
// Disabled colliders and layers outside the mask are never found. Touching counts as overlap
// (see Intersection.h). Tests are exact (no sphere approximations); a horizontal uniform grid
// keeps a query's cost independent of how many colliders lie elsewhere on the floor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/Collider.h"
#include "platform/physics/ColliderHit.h"
#include "platform/physics/ColliderId.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/UniformGrid.h"
#include "platform/physics/WorldShape.h"

namespace lf {

class PhysicsWorld {
 public:
  // A layer outside 0..31 or a negative size is reported to the log; such a collider matches no
  // mask, and negative sizes count by their magnitude.
  ColliderId Add(const Collider& collider, const ColliderPose& pose = {});
  // The mutators return false, and change nothing, for an id that is not (or no longer) here.
  bool Remove(ColliderId id);
  bool SetPose(ColliderId id, const ColliderPose& pose);
  bool SetEnabled(ColliderId id, bool enabled);
  bool SetLayer(ColliderId id, int layer);
  bool SetShape(ColliderId id, const ColliderShape& shape);

  bool Contains(ColliderId id) const;
  std::optional<Collider> Find(ColliderId id) const;
  std::optional<ColliderPose> PoseOf(ColliderId id) const;
  // The collider as placed in the world, e.g. for debug drawing.
  std::optional<WorldShape> WorldShapeOf(ColliderId id) const;
  std::size_t size() const { return liveCount_; }

  // An oriented box given by its centre, half extents and rotation.
  std::vector<ColliderHit> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                      const glm::quat& rotation, LayerMask mask) const;
  std::vector<ColliderHit> OverlapSphere(const glm::vec3& center, float radius, LayerMask mask) const;
  // The same queries writing into a caller's buffer (cleared first), so a per-frame query
  // allocates nothing once the buffer has grown.
  void OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                  LayerMask mask, std::vector<ColliderHit>& hits) const;
  void OverlapSphere(const glm::vec3& center, float radius, LayerMask mask, std::vector<ColliderHit>& hits) const;
  // Whether OverlapSphere would find anything.
  bool CheckSphere(const glm::vec3& center, float radius, LayerMask mask) const;

  // The nearest collider the ray meets within maxDistance (ties: oldest collider). A zero
  // direction meets nothing; a ray starting inside a collider meets it at distance 0.
  std::optional<RayHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                LayerMask mask) const;

 private:
  // What a query checks first, packed apart from the rest of a slot. A disabled or removed
  // collider's layerBit is 0, which no mask selects.
  struct Proxy {
    glm::vec3 min{0.0f};
    LayerMask layerBit = NO_LAYERS;
    glm::vec3 max{0.0f};
  };

  struct Slot {
    Collider collider;
    ColliderPose pose;
    WorldShape world;
    glm::vec3 worldCenter{0.0f};
    std::uint64_t serial = 0;  // insertion order, the last tie-break
    std::uint32_t generation = 1;
    bool live = false;
  };

  Slot* Live(ColliderId id);
  const Slot* Live(ColliderId id) const;
  // Places the slot's shape in the world, and in the grid unless the slot is new.
  void Place(std::uint32_t index, bool inGrid);
  void SyncLayerBit(std::uint32_t index);
  template <typename QueryShape>
  void Collect(const QueryShape& query, const glm::vec3& center, const Aabb& bounds, LayerMask mask,
               std::vector<ColliderHit>& hits) const;
  void SortNearestFirst(const glm::vec3& center, std::vector<ColliderHit>& hits) const;

  std::vector<Slot> slots_;
  std::vector<Proxy> proxies_;  // one per slot
  std::vector<std::uint32_t> freeSlots_;
  UniformGrid grid_;
  std::size_t liveCount_ = 0;
  std::uint64_t nextSerial_ = 0;
};

}  // namespace lf
