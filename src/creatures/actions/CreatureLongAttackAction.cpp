/*
 * Runs a sustained attack in two phases, told apart by isAttacking_. In the first the creature
 * walks and turns until the hero is near and in front; in the second the view loops the attack,
 * calling LongHit at its hit events, while the aim follows the hero at a limited rate. The loop
 * does not end by itself, so both OnComplete and Release switch it off.
 */
#include "creatures/actions/CreatureLongAttackAction.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtx/rotate_vector.hpp>

#include "creatures/actions/ActionConfig.h"
#include "creatures/controller/CreatureController.h"
#include "creatures/view/CreatureMath.h"
#include "creatures/view/CreatureView.h"
#include "creatures/view/KnownFields.h"
#include "hero/controller/HeroController.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"

namespace lf {

void CreatureLongAttackAction::Configure(const ComponentConfig& config) {
  CreatureAction::Configure(config);
  CheckKnownFields(config.fields(), {"weight", "attackRange", "attackSurface", "attackSurfaceNode", "attackType", "attackTime", "angularSpeed", "minAimAngle", "targetsMask", "damageMultiplier", "cooldown"});
  const JsonReader& f = config.fields();
  attackRange = ReadRange(f, "attackRange", attackRange);
  AttackSurface::Read(config, "attackSurface", attackSurface);
  attackType = f.Int("attackType", attackType);
  attackTime = action_config::NonNegative(f, "attackTime", attackTime);
  angularSpeed = action_config::NonNegative(f, "angularSpeed", angularSpeed);
  minAimAngle = f.Float("minAimAngle", minAimAngle);
  targetsMask = action_config::TargetsMask(f);
  damageMultiplier = action_config::NonNegative(f, "damageMultiplier", damageMultiplier);
  cooldown = ReadRange(f, "cooldown", cooldown);
}

void CreatureLongAttackAction::OnPerform() { isAttacking_ = false; }

void CreatureLongAttackAction::UpdateBehaviour(float deltaTime) {
  CreatureController* creature = controller();
  if (!creature) return;
  if (!isAttacking_) {
    if (creature->immobilize()) return;
    // Without a living hero the approach just waits, whereas a running attack is completed.
    if (!HeroAlive()) return;
    const glm::vec3 target = hero()->position();
    // The attack starts inside min but lasts until max. With 3 to 6, it begins below 3 and
    // survives the hero stepping back to 5, so small moves at the edge do not break it off.
    if (HeroDistance() >= attackRange.min) {
      creature->Move(target);
    } else if (FlatAngle() < minAimAngle) {
      isAttacking_ = true;
      attackTimer_ = 0.0f;
      if (CreatureView* creatureView = view()) creatureView->LongAttack(attackType, true, [this] { LongHit(); });
    } else {
      creature->Aim(target);
    }
    return;
  }
  attackTimer_ += deltaTime;
  // HeroAlive stands before HeroDistance because the distance needs an existing hero.
  if (!HeroAlive() || attackTimer_ > attackTime || HeroDistance() >= attackRange.max) {
    Complete();
    return;
  }
  const glm::vec3 to = creature_math::Normalized(hero()->position() - creature->position());
  const glm::vec3 forward = creature->forward();
  const float angle = creature_math::Angle(forward, to);
  if (angle > 179.0f) {
    creature->Aim(hero()->position());  // straight behind: no plane to turn in, the movement picks a side
  } else if (angle > 0.0f) {
    // Turns the aim by angularSpeed degrees a second (no further than the hero's direction).
    const float t = std::min(angularSpeed / angle * deltaTime, 1.0f);
    // The share of the remaining angle turned this frame: at 90 degrees a second, 45 degrees off
    // and a frame of 0.1 s, t is 90 / 45 * 0.1 = 0.2, which is 9 degrees. The test for an angle
    // above 0 keeps the division valid. Aim takes a point, hence the added position.
    creature->Aim(creature->position() + glm::slerp(forward, to, t));
  }
}

void CreatureLongAttackAction::LongHit() {
  CreatureController* creature = controller();
  if (!creature || !creature->alive()) return;
  BoxStrike(attackSurface, targetsMask, Blow(damageMultiplier));
}

void CreatureLongAttackAction::OnComplete() {
  if (CreatureView* creatureView = view()) creatureView->LongAttack(attackType, false, nullptr);
  isAttacking_ = false;
  // Drawn at the end, so the cooldown does not overlap the attack.
  timer_ = cooldown.random(runtime().random());
}

// The loop must be stopped here too, since LongHit checks only that the creature lives, not that
// the action is in process. No cooldown is drawn: the base release leaves the timer at 0.
void CreatureLongAttackAction::Release() {
  CreatureAction::Release();
  if (CreatureView* creatureView = view()) creatureView->LongAttack(attackType, false, nullptr);
  isAttacking_ = false;
}

}  // namespace lf
