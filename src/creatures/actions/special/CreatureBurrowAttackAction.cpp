/*
 * Plays one burrow and strike sequence per performance. OnPerform starts a cast, whose callback
 * hides the creature and enters Burrow; the update then moves it under the hero, waits in
 * Unburrow, brings it up and starts the attack, whose callback deals the damage. The flag
 * underground_ records that the creature is hidden, apart from state_, so that Release can tell
 * whether anything has to be undone.
 */
#include "creatures/actions/special/CreatureBurrowAttackAction.h"

#include "creatures/actions/ActionConfig.h"
#include "creatures/controller/CreatureController.h"
#include "creatures/view/KnownFields.h"
#include "hero/controller/HeroController.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "presentation/effects/Effect.h"
#include "units/movement/Movement.h"

namespace lf {

void CreatureBurrowAttackAction::Configure(const ComponentConfig& config) {
  CreatureAction::Configure(config);
  CheckKnownFields(config.fields(), {"weight", "attackRange", "attackType", "targetsMask", "attackSurface", "attackSurfaceNode", "relocationDelay", "attackDelay", "damageMultiplier", "effect", "burrowEffect", "unburrowEffect", "cooldown"});
  const JsonReader& f = config.fields();
  attackRange = ReadRange(f, "attackRange", attackRange);
  attackType = f.Int("attackType", attackType);
  targetsMask = action_config::TargetsMask(f);
  AttackSurface::Read(config, "attackSurface", attackSurface);
  relocationDelay = action_config::NonNegative(f, "relocationDelay", relocationDelay);
  attackDelay = action_config::NonNegative(f, "attackDelay", attackDelay);
  damageMultiplier = action_config::NonNegative(f, "damageMultiplier", damageMultiplier);
  effect = action_config::Effect(f);
  burrowEffect = f.String("burrowEffect", burrowEffect);
  unburrowEffect = f.String("unburrowEffect", unburrowEffect);
  cooldown = ReadRange(f, "cooldown", cooldown);
}

void CreatureBurrowAttackAction::OnPerform() {
  // State None means waiting for the cast event here, and after the strike it means that the
  // update has nothing left to do.
  state_ = State::None;
  CastWith([this] { Burrow(); });
  CreatureController* creature = controller();
  if (creature && !burrowEffect.empty()) {
    // The effect appears as the cast begins, before the creature is actually hidden.
    Effect::Instantiate(runtime(), burrowEffect, creature->position(), creature->rotation());
  }
}

void CreatureBurrowAttackAction::Burrow() {
  CreatureController* creature = controller();
  if (!creature || !creature->alive()) return;
  creature->SetTargetable(false);
  creature->Show(false);
  if (Movement* movement = creature->movement.Get()) movement->Release();
  underground_ = true;
  state_ = State::Burrow;
  // The delay counts from the cast event, not from the start of the performance.
  stateTimer_ = relocationDelay;
}

// Reverses Burrow. The controller is used without a test, so callers must have checked it, as both
// do.
void CreatureBurrowAttackAction::Surface() {
  CreatureController* creature = controller();
  underground_ = false;
  creature->SetTargetable(true);
  creature->Show(true);
  if (Movement* movement = creature->movement.Get()) movement->Init();
}

void CreatureBurrowAttackAction::UpdateBehaviour(float deltaTime) {
  CreatureController* creature = controller();
  const HeroController* target = hero();
  // The hero needs to be active in the scene, not alive, so a sequence under way goes on after his
  // death as long as his node stays active. When this check fails, the state timers pause.
  if (!creature || creature->immobilize() || !target || !target->node().activeInHierarchy()) return;
  switch (state_) {
    case State::None:
      break;
    case State::Burrow:
      stateTimer_ -= deltaTime;
      if (stateTimer_ <= 0.0f) {
        // The hero's position is read once, when the first wait ends. With both delays at 2, the
        // creature moves about 2 seconds after hiding and comes up at that same point about 2
        // seconds later, even if the hero has walked away.
        const glm::vec3 point = target->position();
        if (Movement* movement = creature->movement.Get()) {
          movement->Relocate(point);
        } else {
          creature->SetPosition(point);
        }
        if (!unburrowEffect.empty()) Effect::Instantiate(runtime(), unburrowEffect, point, creature->rotation());
        state_ = State::Unburrow;
        stateTimer_ = attackDelay;
      }
      break;
    case State::Unburrow:
      stateTimer_ -= deltaTime;
      if (stateTimer_ <= 0.0f) {
        // Surfacing comes before the attack so that the creature is visible and its movement is
        // initialized when the attack starts.
        Surface();
        AttackWith(attackType, [this] { BurrowHit(); });
        state_ = State::None;
      }
      break;
  }
}

void CreatureBurrowAttackAction::BurrowHit() {
  const CreatureController* creature = controller();
  if (!creature || !creature->alive()) return;
  Damage blow = Blow(damageMultiplier, effect);
  // The blow's point lies one forward vector ahead of the creature; who is struck is decided by
  // the attack surface, not by this point.
  blow.point = creature->position() + creature->forward();
  BoxStrike(attackSurface, targetsMask, blow);
}

void CreatureBurrowAttackAction::OnComplete() { timer_ = cooldown.random(runtime().random()); }

void CreatureBurrowAttackAction::Release() {
  CreatureAction::Release();
  // Clearing the state drops a pending move or strike, so neither resumes in a later performance.
  state_ = State::None;
  CreatureController* creature = controller();
  if (!underground_ || !creature) return;
  if (creature->alive()) {
    Surface();
  } else {
    // A dead creature stays hidden and untargetable; only the flag is cleared.
    underground_ = false;
  }
}

}  // namespace lf
