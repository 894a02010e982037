/*
 * Strikes every target in a weapon's box and tells the caller whether there was one. The stats are
 * read once before the loop, so all targets of a swing share the same base damage and critical
 * chance.
 */
#include "hero/combat/HeroAttackLogic.h"

#include "hero/controller/EquipmentViews.h"
#include "hero/controller/HeroController.h"
#include "platform/colliders/PhysicsScene.h"
#include "platform/random/Random.h"
#include "units/combat/Strike.h"

namespace lf {

bool HeroAttackLogic::Hit(const WeaponView& weapon, LayerMask layerMask, const glm::vec3& point) const {
  if (!hero) return false;
  const PhysicsScene* physics = hero->runtime().Service<PhysicsScene>();
  if (!physics) return false;
  const std::vector<Hittable*> targets = Strike::InBox(*physics, weapon.attackSurface, weapon.attackSurface.size, layerMask);
  if (targets.empty()) return false;
  HeroStatsController& stats = hero->stats();
  const float damage = static_cast<float>(stats.strength()) + weapon.damage;
  const float crit = stats.crit();
  const float critDamage = stats.critDamage();
  Random& random = hero->runtime().random();
  for (Hittable* target : targets) {
    // With strength 10, weapon damage 5 and a critical multiplier of 2, a target takes 30 when its
    // own draw is below the chance, else 15.
    const bool critical = random.Value() < crit;
    target->Hit(Damage(critical ? damage * critDamage : damage, point, critical));
  }
  return true;
}

}  // namespace lf
