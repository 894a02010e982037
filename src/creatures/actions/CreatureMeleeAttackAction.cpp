/*
 * Walks the creature up to the hero, turns it and makes one swing. UpdateBehaviour starts the
 * swing through the view, which calls MeleeHit at the hit event and completes the action at the
 * end. Immobilising the creature pauses the chase and the aiming, but not the timer.
 */
#include "creatures/actions/CreatureMeleeAttackAction.h"

#include "creatures/actions/ActionConfig.h"
#include "creatures/controller/CreatureController.h"
#include "creatures/view/CreatureView.h"
#include "creatures/view/KnownFields.h"
#include "hero/controller/HeroController.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"

namespace lf {

void CreatureMeleeAttackAction::Configure(const ComponentConfig& config) {
  CreatureAction::Configure(config);
  CheckKnownFields(config.fields(), {"weight", "attackRange", "attackType", "targetsMask", "attackSurface", "attackSurfaceNode", "minAimAngle", "effect", "sound", "damageMultiplier", "cooldown"});
  const JsonReader& f = config.fields();
  attackRange = ReadRange(f, "attackRange", attackRange);
  attackType = f.Int("attackType", attackType);
  targetsMask = action_config::TargetsMask(f);
  AttackSurface::Read(config, "attackSurface", attackSurface);
  minAimAngle = f.Float("minAimAngle", minAimAngle);
  effect = action_config::Effect(f);
  sound = f.String("sound", sound);
  damageMultiplier = action_config::NonNegative(f, "damageMultiplier", damageMultiplier);
  cooldown = ReadRange(f, "cooldown", cooldown);
}

void CreatureMeleeAttackAction::UpdateBehaviour(float /*deltaTime*/) {
  CreatureController* creature = controller();
  if (!creature || creature->immobilize() || !HeroAlive()) return;
  const glm::vec3 target = hero()->position();
  if (HeroDistance() < attackRange.max) {
    const bool wasReady = ready();
    creature->Aim(target);
    // The angle is measured after Aim, so any turn Aim makes at once already counts. With
    // minAimAngle at 15, a hero 14 degrees off is swung at and one at exactly 15 is not.
    if (wasReady && FlatAngle() < minAimAngle) {
      AttackWith(attackType, [this] { MeleeHit(); });
      // Counted from the start of the swing, so the following frames do not start a second one.
      timer_ = cooldown.random(runtime().random());
    }
  } else {
    creature->Move(ApproachPoint(attackRange.min));
  }
}

void CreatureMeleeAttackAction::MeleeHit() {
  CreatureController* creature = controller();
  if (!creature || !creature->alive()) return;
  BoxStrike(attackSurface, targetsMask, Blow(damageMultiplier, effect));
  // The sound plays on a miss as well.
  if (CreatureView* creatureView = view()) creatureView->PlayActionSound(sound);
}

}  // namespace lf
