// How every attacker finds what it strikes: an overlap query against its target layers, then the
// Hittable on each collider's owner node, once per owner (a unit with several colliders inside the
// shape is struck once per query).
#pragma once

#include <vector>

#include "platform/physics/LayerMask.h"
#include "units/combat/AreaAttack.h"
#include "units/combat/AttackSurface.h"
#include "units/combat/Hittable.h"

namespace lf {

class PhysicsScene;
struct SceneHit;

struct Strike {
  // The Hittables of the hits in query order (nearest first), each once; colliders whose owner
  // carries none are skipped.
  static std::vector<Hittable*> Hittables(const std::vector<SceneHit>& hits);
  // The Hittable of a node: on the node itself.
  static Hittable* Of(const Node& node);

  // Box query with the surface's centre and orientation and the given half extents (creature
  // attacks pass halfExtents(), the hero's weapon passes size itself).
  static std::vector<Hittable*> InBox(const PhysicsScene& physics, const AttackSurface& surface,
                                      const glm::vec3& halfExtents, LayerMask mask);
  static std::vector<Hittable*> InSphere(const PhysicsScene& physics, const AreaAttack& area, LayerMask mask);
};

}  // namespace lf
