/*
 * Brings the creature within reach of the hero and sets off an attack that hits a whole sphere.
 * UpdateBehaviour chooses each frame between moving and aiming, and starts the attack once the
 * timer has run out. The view then calls back twice: AreaHit at the hit event, and the base
 * class's completion when the attack ends.
 */
#include "creatures/actions/CreatureAreaAttackAction.h"

#include "creatures/actions/ActionConfig.h"
#include "creatures/controller/CreatureController.h"
#include "creatures/view/CreatureMath.h"
#include "creatures/view/KnownFields.h"
#include "hero/controller/HeroController.h"
#include "platform/colliders/PhysicsScene.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "presentation/effects/Effect.h"
#include "units/combat/Strike.h"

namespace lf {

void CreatureAreaAttackAction::Configure(const ComponentConfig& config) {
  CreatureAction::Configure(config);
  CheckKnownFields(config.fields(), {"weight", "attackRange", "attackType", "targetsMask", "areaAttack", "areaAttackNode", "effect", "damageMultiplier", "forcePushMultiplier", "cooldown", "hitEffect"});
  const JsonReader& f = config.fields();
  attackRange = ReadRange(f, "attackRange", attackRange);
  attackType = f.Int("attackType", attackType);
  targetsMask = action_config::TargetsMask(f);
  AreaAttack::Read(config, "areaAttack", areaAttack);
  effect = action_config::Effect(f);
  damageMultiplier = action_config::NonNegative(f, "damageMultiplier", damageMultiplier);
  forcePushMultiplier = action_config::NonNegative(f, "forcePushMultiplier", forcePushMultiplier);
  cooldown = ReadRange(f, "cooldown", cooldown);
  hitEffect = f.String("hitEffect", hitEffect);
}

// The two ends of attackRange do different jobs. With 2 to 4, a creature 7 away heads for a point
// 2 from the hero, but stops moving and aims as soon as it is nearer than 4.
void CreatureAreaAttackAction::UpdateBehaviour(float /*deltaTime*/) {
  CreatureController* creature = controller();
  if (!creature || creature->immobilize() || !HeroAlive()) return;
  const glm::vec3 target = hero()->position();
  if (HeroDistance() < attackRange.max) {
    creature->Aim(target);
    if (ready()) {
      AttackWith(attackType, [this] { AreaHit(); });
      // The cooldown counts from the start of the attack, which also keeps the next frame from
      // starting another.
      timer_ = cooldown.random(runtime().random());
    }
  } else {
    creature->Move(ApproachPoint(attackRange.min));
  }
}

void CreatureAreaAttackAction::AreaHit() {
  CreatureController* creature = controller();
  if (!creature || !creature->alive()) return;
  if (const PhysicsScene* physics = runtime().Service<PhysicsScene>()) {
    // Drawn once, so the blow and the status effect built by effect.Init rest on the same figure.
    const float value = creature->GetDamage(damageMultiplier);
    const Damage blow(value, creature->position(), forcePushMultiplier, effect.Init(value), false);
    for (Hittable* victim : Strike::InSphere(*physics, areaAttack, targetsMask)) victim->Hit(blow);
  }
  // Shown whether or not the sphere caught anyone.
  if (!hitEffect.empty()) {
    Effect::Instantiate(runtime(), hitEffect, areaAttack.point(), creature_math::LookRotation(areaAttack.direction()));
  }
}

}  // namespace lf
