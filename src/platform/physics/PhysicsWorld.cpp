// The colliders of a scene and the overlap and ray queries against them.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>

#include "platform/log/Log.h"
#include "platform/physics/Intersection.h"

namespace lf {
namespace {

// Rays without a finite length are cut here so their bounds stay finite.
constexpr float MAX_RAY_DISTANCE = 1e6f;

// The comparisons include equality, so boxes that share just a face still go on to the exact test.
bool BoundsOverlap(const glm::vec3& minA, const glm::vec3& maxA, const Aabb& b) {
  return minA.x <= b.max.x && maxA.x >= b.min.x && minA.y <= b.max.y && maxA.y >= b.min.y && minA.z <= b.max.z &&
         maxA.z >= b.min.z;
}

// Overlaps accepts gaps up to CONTACT_TOLERANCE, so the query's bounds must grow by as much, or a
// touching collider would be rejected before its exact test. Stored collider bounds stay unpadded.
Aabb Inflated(Aabb bounds) {
  bounds.min -= glm::vec3(CONTACT_TOLERANCE);
  bounds.max += glm::vec3(CONTACT_TOLERANCE);
  return bounds;
}

// Only logs: the caller still stores the layer as given.
void ReportLayer(int layer) {
  if (layer < 0 || layer >= LAYER_COUNT) {
    Log::Warning("Physics: collider layer " + std::to_string(layer) + " is outside 0..31; it matches no layer mask");
  }
}

void ReportNegativeSize(const ColliderShape& shape) {
  struct Visitor {
    bool operator()(const BoxShape& box) const { return glm::any(glm::lessThan(box.halfExtents, glm::vec3(0.0f))); }
    bool operator()(const SphereShape& sphere) const { return sphere.radius < 0.0f; }
    bool operator()(const CapsuleShape& capsule) const { return capsule.radius < 0.0f || capsule.height < 0.0f; }
  };
  if (std::visit(Visitor{}, shape)) Log::Warning("Physics: collider with a negative size; its magnitude is used");
}

}  // namespace

ColliderId PhysicsWorld::Add(const Collider& collider, const ColliderPose& pose) {
  ReportLayer(collider.layer);
  ReportNegativeSize(collider.shape);
  std::uint32_t index;
  // slots_ and proxies_ grow together, since one index addresses both. A reused slot keeps the
  // generation that Remove raised, so handles to its former collider stay dead.
  if (freeSlots_.empty()) {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
    proxies_.emplace_back();
  } else {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  }
  Slot& slot = slots_[index];
  slot.collider = collider;
  slot.pose = pose;
  // Slot indices can't tell age: a collider put into freed slot 0 is younger than the one in slot
  // 1. The serial keeps insertion order for tie-breaks.
  slot.serial = nextSerial_++;
  slot.live = true;
  ++liveCount_;
  // Must come before Insert, which reads the proxy bounds written here. False, because the grid
  // does not hold this index yet.
  Place(index, false);
  grid_.Insert(index, Aabb{proxies_[index].min, proxies_[index].max});
  SyncLayerBit(index);
  return ColliderId{index, slot.generation};
}

bool PhysicsWorld::Remove(ColliderId id) {
  Slot* slot = Live(id);
  if (!slot) return false;
  grid_.Remove(id.index);
  proxies_[id.index].layerBit = NO_LAYERS;
  slot->live = false;
  // Outdates the copies of this handle: after the removal of {4, 1}, slot 4 has generation 2 and
  // Live rejects the old id.
  ++slot->generation;
  slot->collider = Collider{};
  freeSlots_.push_back(id.index);
  --liveCount_;
  return true;
}

bool PhysicsWorld::SetPose(ColliderId id, const ColliderPose& pose) {
  Slot* slot = Live(id);
  if (!slot) return false;
  slot->pose = pose;
  // The world shape, its centre, the proxy bounds and the grid entry all derive from the pose, so
  // they are refreshed together, even while the collider is disabled.
  Place(id.index, true);
  return true;
}

bool PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
  Slot* slot = Live(id);
  if (!slot) return false;
  slot->collider.enabled = enabled;
  // A disabled collider stays in the grid and only loses its layer bit, so enabling it again needs
  // no new insertion.
  SyncLayerBit(id.index);
  return true;
}

bool PhysicsWorld::SetLayer(ColliderId id, int layer) {
  Slot* slot = Live(id);
  if (!slot) return false;
  ReportLayer(layer);
  slot->collider.layer = layer;
  // On a disabled collider the new layer is stored, but the bit stays NO_LAYERS until SetEnabled
  // turns it on.
  SyncLayerBit(id.index);
  return true;
}

bool PhysicsWorld::SetShape(ColliderId id, const ColliderShape& shape) {
  Slot* slot = Live(id);
  if (!slot) return false;
  ReportNegativeSize(shape);
  slot->collider.shape = shape;
  Place(id.index, true);
  return true;
}

bool PhysicsWorld::Contains(ColliderId id) const { return Live(id) != nullptr; }

std::optional<Collider> PhysicsWorld::Find(ColliderId id) const {
  const Slot* slot = Live(id);
  if (!slot) return std::nullopt;
  return slot->collider;
}

std::optional<ColliderPose> PhysicsWorld::PoseOf(ColliderId id) const {
  const Slot* slot = Live(id);
  if (!slot) return std::nullopt;
  return slot->pose;
}

std::optional<WorldShape> PhysicsWorld::WorldShapeOf(ColliderId id) const {
  const Slot* slot = Live(id);
  if (!slot) return std::nullopt;
  return slot->world;
}

std::vector<ColliderHit> PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                  const glm::quat& rotation, LayerMask mask) const {
  std::vector<ColliderHit> hits;
  OverlapBox(center, halfExtents, rotation, mask, hits);
  return hits;
}

std::vector<ColliderHit> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask) const {
  std::vector<ColliderHit> hits;
  OverlapSphere(center, radius, mask, hits);
  return hits;
}

void PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                              LayerMask mask, std::vector<ColliderHit>& hits) const {
  hits.clear();
  const WorldBox box = MakeWorldBox(center, halfExtents, rotation);
  // The exact test uses the box, while the hit distances are measured from its centre.
  Collect(box, center, Inflated(BoundsOf(box)), mask, hits);
  SortNearestFirst(center, hits);
}

void PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                 std::vector<ColliderHit>& hits) const {
  hits.clear();
  const WorldSphere sphere{center, std::abs(radius)};
  Collect(sphere, center, Inflated(BoundsOf(sphere)), mask, hits);
  SortNearestFirst(center, hits);
}

bool PhysicsWorld::CheckSphere(const glm::vec3& center, float radius, LayerMask mask) const {
  const WorldSphere sphere{center, std::abs(radius)};
  const Aabb bounds = Inflated(BoundsOf(sphere));
  // Needs no hit list or sorting: one collider that passes the layer, bounds and exact tests
  // settles the answer. The cheap proxy checks run first.
  return grid_.ForEachNear(bounds, [&](std::uint32_t index) {
    const Proxy& proxy = proxies_[index];
    return (proxy.layerBit & mask) != 0 && BoundsOverlap(proxy.min, proxy.max, bounds) &&
           Overlaps(slots_[index].world, sphere);
  });
}

std::optional<RayHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            LayerMask mask) const {
  const float length = glm::length(direction);
  // Written as negations so that NaN is rejected too. A maxDistance of 0 is allowed and can still
  // meet a collider that contains the origin.
  if (!(length > 0.0f) || !(maxDistance >= 0.0f)) return std::nullopt;
  const glm::vec3 unit = direction / length;
  // With the direction normalised, distances are in world units whatever its length: (0, 0, 4)
  // with maxDistance 10 reaches 10 units, not 40.
  const float reach = std::min(maxDistance, MAX_RAY_DISTANCE);
  const glm::vec3 end = origin + unit * reach;
  // Component-wise min and max are needed because the ray may run towards negative coordinates.
  // The box around a slanted ray also takes in colliders the ray misses, which RayDistance sorts
  // out.
  const Aabb bounds = Inflated(Aabb{glm::min(origin, end), glm::max(origin, end)});

  std::optional<RayHit> nearest;
  std::uint64_t nearestSerial = 0;
  grid_.ForEachNear(bounds, [&](std::uint32_t index) {
    const Proxy& proxy = proxies_[index];
    if ((proxy.layerBit & mask) == 0 || !BoundsOverlap(proxy.min, proxy.max, bounds)) return false;
    const Slot& slot = slots_[index];
    const std::optional<float> distance = RayDistance(origin, unit, reach, slot.world);
    if (!distance) return false;
    // On equal distances, such as two colliders that both contain the origin at 0, the lower
    // serial wins, so the result does not depend on the order in which the grid visits them.
    if (nearest && (*distance > nearest->distance || (*distance == nearest->distance && slot.serial > nearestSerial))) {
      return false;
    }
    nearest = RayHit{ColliderId{index, slot.generation}, slot.collider.owner, *distance, origin + unit * *distance};
    nearestSerial = slot.serial;
    // False even after a hit, since a collider visited later may be nearer.
    return false;
  });
  return nearest;
}

PhysicsWorld::Slot* PhysicsWorld::Live(ColliderId id) {
  // Shares the const overload's lookup. Casting const away is allowed because this overload runs
  // on a non-const world.
  return const_cast<Slot*>(static_cast<const PhysicsWorld&>(*this).Live(id));
}

const PhysicsWorld::Slot* PhysicsWorld::Live(ColliderId id) const {
  // Also rejects a default-made id, whose index is INVALID_INDEX. The returned pointer leads into
  // slots_, so it must not be kept across an Add that may grow the vector.
  if (id.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[id.index];
  return slot.live && slot.generation == id.generation ? &slot : nullptr;
}

// Rebuilds what is derived from the slot's shape and pose, so it has to run after either changes.
// It leaves the layer bit alone; that is SyncLayerBit's part.
void PhysicsWorld::Place(std::uint32_t index, bool inGrid) {
  Slot& slot = slots_[index];
  slot.world = ToWorld(slot.collider.shape, slot.pose);
  slot.worldCenter = CenterOf(slot.world);
  const Aabb bounds = BoundsOf(slot.world);
  Proxy& proxy = proxies_[index];
  proxy.min = bounds.min;
  proxy.max = bounds.max;
  if (inGrid) grid_.Update(index, bounds);
}

// Queries read the proxy's bit rather than the collider's fields, so each change of enabled or
// layer must be followed by this call.
void PhysicsWorld::SyncLayerBit(std::uint32_t index) {
  const Collider& collider = slots_[index].collider;
  proxies_[index].layerBit = collider.enabled ? LayerBit(collider.layer) : NO_LAYERS;
}

// Narrows the candidates from grid to layer bit and bounds, then to the exact Overlaps for the
// query's type. Appends without clearing or sorting, which the callers do before and after.
template <typename QueryShape>
void PhysicsWorld::Collect(const QueryShape& query, const glm::vec3& center, const Aabb& bounds, LayerMask mask,
                           std::vector<ColliderHit>& hits) const {
  grid_.ForEachNear(bounds, [&](std::uint32_t index) {
    const Proxy& proxy = proxies_[index];
    if ((proxy.layerBit & mask) == 0 || !BoundsOverlap(proxy.min, proxy.max, bounds)) return false;
    const Slot& slot = slots_[index];
    if (Overlaps(slot.world, query)) {
      // The distance ignores the query's size: for a query sphere of radius 2 at the origin and a
      // collider sphere of radius 1 at x = 2.5, it is 1.5.
      hits.push_back(ColliderHit{ColliderId{index, slot.generation}, slot.collider.owner, Distance(center, slot.world)});
    }
    return false;
  });
}

void PhysicsWorld::SortNearestFirst(const glm::vec3& center, std::vector<ColliderHit>& hits) const {
  // Squared distances suffice, as they are only compared with each other.
  const auto centerDistance = [&](const Slot& slot) {
    const glm::vec3 offset = slot.worldCenter - center;
    return glm::dot(offset, offset);
  };
  // Two colliders around the query's centre both have distance 0; with their own centres 1 and 2
  // units away, 1 < 4 puts the first ahead. Serials differ between live colliders, so no two hits
  // tie and std::sort, which is not stable, still gives one fixed order.
  std::sort(hits.begin(), hits.end(), [&](const ColliderHit& a, const ColliderHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    const Slot& slotA = slots_[a.collider.index];
    const Slot& slotB = slots_[b.collider.index];
    const float centerA = centerDistance(slotA);
    const float centerB = centerDistance(slotB);
    if (centerA != centerB) return centerA < centerB;
    return slotA.serial < slotB.serial;
  });
}

}  // namespace lf
