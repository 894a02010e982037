/*
 * Turns an overlap query into the list of things struck: the shape is placed by its attack surface
 * or area, and the colliders found are reduced to distinct Hittables through their owner nodes.
 */
#include "units/combat/Strike.h"

#include <algorithm>

#include "platform/colliders/PhysicsScene.h"
#include "platform/scene/Node.h"

namespace lf {

Hittable* Strike::Of(const Node& node) {
  // A node already being destroyed can still turn up in a query; it is no longer struck.
  if (node.destroying()) return nullptr;
  return node.GetComponent<Hittable>();
}

std::vector<Hittable*> Strike::Hittables(const std::vector<SceneHit>& hits) {
  std::vector<Hittable*> found;
  for (const SceneHit& hit : hits) {
    if (!hit.owner) continue;
    Hittable* hittable = Of(*hit.owner);
    // A linear search rather than a set, so the order of the hits is kept.
    if (hittable && std::find(found.begin(), found.end(), hittable) == found.end()) found.push_back(hittable);
  }
  return found;
}

std::vector<Hittable*> Strike::InBox(const PhysicsScene& physics, const AttackSurface& surface,
                                     const glm::vec3& halfExtents, LayerMask mask) {
  return Hittables(physics.OverlapBox(surface.center(), halfExtents, surface.orientation(), mask, true));
}

std::vector<Hittable*> Strike::InSphere(const PhysicsScene& physics, const AreaAttack& area, LayerMask mask) {
  return Hittables(physics.OverlapSphere(area.point(), area.radius, mask, true));
}

}  // namespace lf
