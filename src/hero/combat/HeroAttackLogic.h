// The hero's weapon hit test: every target in the weapon's box is struck once, with its own
// critical roll.
#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/LayerMask.h"

namespace lf {

class HeroController;
struct WeaponView;

class HeroAttackLogic {
 public:
  HeroController* hero = nullptr;

  // Queries the colliders in `layerMask` overlapping the box of `weapon.attackSurface` (its centre
  // and orientation, half extents = the surface's full size: the hero's reach is twice a creature's
  // box of the same size). Each Hittable, in query order, receives Damage(value, point, critical)
  // of force 1: one uniform draw per target; below the hero's critical chance the value is
  // (strength + weapon.damage) × the critical multiplier, else strength + weapon.damage. True when
  // at least one Hittable was struck.
  bool Hit(const WeaponView& weapon, LayerMask layerMask, const glm::vec3& point) const;
};

}  // namespace lf
