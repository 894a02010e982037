/*
 * Lends the creature another speed for a timed charge with a looping attack. OnPerform stores the
 * movement's speed, sets the charge speed and starts the loop at once, wherever the hero is.
 * UpdateBehaviour steers until the time is up or the hero is dead, then completes, and OnComplete
 * puts the stored speed back and ends the loop.
 */
#include "creatures/actions/CreatureLongMeleeAttackAction.h"

#include "creatures/actions/ActionConfig.h"
#include "creatures/controller/CreatureController.h"
#include "creatures/view/CreatureView.h"
#include "creatures/view/KnownFields.h"
#include "hero/controller/HeroController.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "units/movement/Movement.h"

namespace lf {

void CreatureLongMeleeAttackAction::Configure(const ComponentConfig& config) {
  CreatureAction::Configure(config);
  CheckKnownFields(config.fields(), {"weight", "attackRange", "attackType", "attackTime", "targetsMask", "attackSurface", "attackSurfaceNode", "effect", "sound", "speedRange", "speed", "damageMultiplier", "cooldown"});
  const JsonReader& f = config.fields();
  attackRange = ReadRange(f, "attackRange", attackRange);
  attackType = f.Int("attackType", attackType);
  attackTime = action_config::NonNegative(f, "attackTime", attackTime);
  targetsMask = action_config::TargetsMask(f);
  AttackSurface::Read(config, "attackSurface", attackSurface);
  effect = action_config::Effect(f);
  sound = f.String("sound", sound);
  speedRange = ReadRange(f, "speedRange", speedRange);
  speed = action_config::NonNegative(f, "speed", speed);
  damageMultiplier = action_config::NonNegative(f, "damageMultiplier", damageMultiplier);
  cooldown = ReadRange(f, "cooldown", cooldown);
}

void CreatureLongMeleeAttackAction::OnPerform() {
  CreatureController* creature = controller();
  if (!creature) return;
  if (Movement* movement = creature->movement.Get()) {
    // Read before SetSpeed, or the charge speed itself would be stored as the one to restore.
    defaultSpeed_ = movement->speed();
    movement->SetSpeed(speed);
  }
  CreatureView* creatureView = view();
  // The view's speed parameter follows the movement's speed, so OnComplete sets it again from
  // defaultSpeed_.
  if (creatureView) creatureView->SetSpeedParameter(speedRange.Rate(speed));
  creature->Stop();
  if (creatureView) creatureView->LongAttack(attackType, true, [this] { ChargeHit(); });
  attackTimer_ = attackTime;
}

void CreatureLongMeleeAttackAction::UpdateBehaviour(float deltaTime) {
  CreatureController* creature = controller();
  if (!creature) return;
  if (HeroAlive()) {
    attackTimer_ -= deltaTime;
    // With an attackTime of 0 the first update already completes. Within attackRange.max no new
    // Move is given, but the time goes on running.
    if (attackTimer_ > 0.0f) {
      if (HeroDistance() >= attackRange.max) creature->Move(ApproachPoint(attackRange.min));
      return;
    }
  }
  Complete();
}

void CreatureLongMeleeAttackAction::ChargeHit() {
  CreatureController* creature = controller();
  // BoxStrike has its own check for a dead creature; this one also keeps the sound from playing.
  // The sound does not depend on anybody being struck.
  if (!creature || !creature->alive()) return;
  BoxStrike(attackSurface, targetsMask, Blow(damageMultiplier, effect));
  if (CreatureView* creatureView = view()) creatureView->PlayActionSound(sound);
}

void CreatureLongMeleeAttackAction::OnComplete() {
  CreatureController* creature = controller();
  if (!creature) return;
  if (Movement* movement = creature->movement.Get()) movement->SetSpeed(defaultSpeed_);
  CreatureView* creatureView = view();
  if (creatureView) creatureView->SetSpeedParameter(speedRange.Rate(defaultSpeed_));
  creature->Stop();
  if (creatureView) creatureView->LongAttack(attackType, false, nullptr);
  // The cooldown starts when the charge ends, not when it begins.
  timer_ = cooldown.random(runtime().random());
}

void CreatureLongMeleeAttackAction::Release() {
  CreatureAction::Release();
  // Ends the loop, because ChargeHit does not ask whether the action is still in process and would
  // go on striking. The base release has already zeroed the timer, so no cooldown follows.
  if (CreatureView* creatureView = view()) creatureView->LongAttack(attackType, false, nullptr);
}

}  // namespace lf
