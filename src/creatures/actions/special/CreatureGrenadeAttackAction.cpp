/*
 * Brings the creature within reach of the hero, turns it and throws a grenade that can leave a
 * damaging area. UpdateBehaviour decides anew on each call between walking, aiming and attacking;
 * the attack runs Throw as its callback, and the grenade in turn calls Land with the point it
 * reached. Each stage fetches the controller again, since time passes between them. Completion
 * draws the cooldown.
 */
#include "creatures/actions/special/CreatureGrenadeAttackAction.h"

#include "creatures/actions/ActionConfig.h"
#include "creatures/controller/CreatureController.h"
#include "creatures/view/CreatureMath.h"
#include "creatures/view/KnownFields.h"
#include "hero/controller/HeroController.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "units/projectiles/AreaEffect.h"
#include "units/projectiles/Missile.h"

namespace lf {

void CreatureGrenadeAttackAction::Configure(const ComponentConfig& config) {
  CreatureAction::Configure(config);
  CheckKnownFields(config.fields(), {"weight", "attackRange", "attackType", "firePoint", "minAimAngle", "grenadePrefab", "areaEffectPrefab", "damageMultiplier", "cooldown"});
  const JsonReader& f = config.fields();
  attackRange = ReadRange(f, "attackRange", attackRange);
  attackType = f.Int("attackType", attackType);
  config.NodeReference("firePoint", [this](Node* node) { firePoint = node; });
  minAimAngle = f.Float("minAimAngle", minAimAngle);
  grenadePrefab = f.String("grenadePrefab", grenadePrefab, Presence::Required);
  areaEffectPrefab = f.String("areaEffectPrefab", areaEffectPrefab);
  damageMultiplier = action_config::NonNegative(f, "damageMultiplier", damageMultiplier);
  cooldown = ReadRange(f, "cooldown", cooldown);
}

void CreatureGrenadeAttackAction::UpdateBehaviour(float /*deltaTime*/) {
  CreatureController* creature = controller();
  if (!creature || creature->immobilize() || !HeroAlive()) return;
  // The upper bound is exclusive: with a range of 4 to 9 the creature aims at distance 8.9 but
  // still walks at 9. The walk heads for the near end of the range, so it does not stop right at
  // the edge of its reach.
  if (HeroDistance() < attackRange.max) {
    creature->Aim(hero()->position());
    if (FlatAngle() < minAimAngle) AttackWith(attackType, [this] { Throw(); });
  } else {
    creature->Move(ApproachPoint(attackRange.min));
  }
}

void CreatureGrenadeAttackAction::Throw() {
  CreatureController* creature = controller();
  const HeroController* target = hero();
  // The attack callback comes later than the checks in UpdateBehaviour, so the creature may have
  // died or the hero gone in between; then nothing is thrown.
  if (!creature || !creature->alive() || !target || grenadePrefab.empty()) return;
  const glm::quat rotation = creature_math::LookRotation(FlatForward(firePoint.Get()));
  Grenade* grenade = Mount::Instantiate<Grenade>(runtime(), grenadePrefab, FirePosition(firePoint.Get()), rotation,
                                                 creature->parent());
  if (!grenade) return;
  // The target is the hero's position at the moment of the throw. The creature is passed along as
  // the thrower.
  grenade->Init(target->position(), [this](Grenade&, const glm::vec3& point) { Land(point); }, creature);
}

// Unlike Throw, this does not ask whether the creature is alive: a grenade already in flight still
// leaves its area after the thrower's death, as long as the controller exists.
void CreatureGrenadeAttackAction::Land(const glm::vec3& point) {
  CreatureController* creature = controller();
  if (!creature || areaEffectPrefab.empty()) return;
  AreaEffect* area = AreaEffect::Instantiate<AreaEffect>(runtime(), areaEffectPrefab, point,
                                                         glm::quat(1.0f, 0.0f, 0.0f, 0.0f), creature->parent());
  if (area) area->Init(creature->hero(), creature->GetDamage(damageMultiplier));
}

void CreatureGrenadeAttackAction::OnComplete() { timer_ = cooldown.random(runtime().random()); }

}  // namespace lf
