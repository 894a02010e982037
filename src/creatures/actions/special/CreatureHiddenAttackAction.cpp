/*
 * Hides the creature, lets it creep behind the hero, then shows it and strikes. OnPerform starts
 * the cast and the hide timer together; Hide runs at the cast event, and UpdateBehaviour counts
 * the timer down, moves the creature and finally calls Reveal. The flags pursue_ and revealed_ tie
 * these together: the first allows the creeping, the second bars a late Hide and a second strike.
 */
#include "creatures/actions/special/CreatureHiddenAttackAction.h"

#include "creatures/actions/ActionConfig.h"
#include "creatures/controller/CreatureController.h"
#include "creatures/view/KnownFields.h"
#include "hero/controller/HeroController.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"

namespace lf {

void CreatureHiddenAttackAction::Configure(const ComponentConfig& config) {
  CreatureAction::Configure(config);
  CheckKnownFields(config.fields(), {"weight", "attackRange", "attackType", "targetsMask", "attackSurface", "attackSurfaceNode", "effect", "damageMultiplier", "hideTime", "cooldown"});
  const JsonReader& f = config.fields();
  attackRange = ReadRange(f, "attackRange", attackRange);
  attackType = f.Int("attackType", attackType);
  targetsMask = action_config::TargetsMask(f);
  AttackSurface::Read(config, "attackSurface", attackSurface);
  effect = action_config::Effect(f);
  damageMultiplier = action_config::NonNegative(f, "damageMultiplier", damageMultiplier);
  hideTime = ReadRange(f, "hideTime", hideTime);
  cooldown = ReadRange(f, "cooldown", cooldown);
}

void CreatureHiddenAttackAction::OnPerform() {
  revealed_ = false;
  pursue_ = false;
  CastWith([this] { Hide(); });
  // The time runs from the perform, not from the vanishing: with 2 seconds drawn and the cast
  // event after 0.5, the creature is hidden for about 1.5.
  hideTimer_ = hideTime.random(runtime().random());
}

void CreatureHiddenAttackAction::Hide() {
  CreatureController* creature = controller();
  if (!creature || !creature->alive() || revealed_) return;
  creature->SetTargetable(false);
  creature->Show(false);
  pursue_ = true;
}

// Uses the controller unchecked, so the caller must have made sure that there is one.
void CreatureHiddenAttackAction::Reveal() {
  CreatureController* creature = controller();
  revealed_ = true;
  pursue_ = false;
  creature->SetTargetable(true);
  creature->Show(true);
}

void CreatureHiddenAttackAction::UpdateBehaviour(float deltaTime) {
  CreatureController* creature = controller();
  // The hide timer stands still while the creature is immobilized or the hero is dead, so such a
  // creature stays hidden for longer.
  if (!creature || creature->immobilize() || !HeroAlive() || revealed_) return;
  const HeroController* target = hero();
  if (hideTimer_ > 0.0f) {
    hideTimer_ -= deltaTime;
    // With the hero at the origin facing +z and a minimum of 2, the goal is (0, 0, -2). It is
    // worked out on each update and so follows the hero's turns.
    if (pursue_) creature->Move(target->position() - target->forward() * attackRange.min);
    return;
  }
  creature->Aim(target->position());
  // Comes before the distance check, so the creature is visible again whether it strikes or
  // completes without a blow.
  Reveal();
  if (HeroDistance() < attackRange.max) {
    AttackWith(attackType, [this] {
      const CreatureController* self = controller();
      if (self && self->alive()) BoxStrike(attackSurface, targetsMask, Blow(damageMultiplier, effect));
    });
  } else {
    Complete();
  }
}

void CreatureHiddenAttackAction::OnComplete() { timer_ = cooldown.random(runtime().random()); }

void CreatureHiddenAttackAction::Release() {
  CreatureAction::Release();
  pursue_ = false;
  // Marked as revealed so that a cast event arriving after the release cannot hide the creature
  // again.
  revealed_ = true;
  if (CreatureController* creature = controller()) {
    creature->SetTargetable(true);
    creature->Show(true);
  }
}

}  // namespace lf
