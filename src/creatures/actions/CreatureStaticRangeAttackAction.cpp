/*
 * Shoots while the hero is in range and otherwise relocates through a small state machine: None
 * picks a point and starts the cast, Hidden waits and then moves the creature, Appear waits and
 * then brings it back. Hiding itself happens in the cast callback, outside the state switch. The
 * states share stateTimer_, while relocationTimer_ limits how often a relocation may begin.
 */
#include "creatures/actions/CreatureStaticRangeAttackAction.h"

#include <glm/geometric.hpp>

#include "creatures/actions/ActionConfig.h"
#include "creatures/controller/CreatureController.h"
#include "creatures/view/CreatureView.h"
#include "creatures/view/KnownFields.h"
#include "hero/controller/HeroController.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "presentation/effects/Effect.h"
#include "units/movement/Movement.h"

namespace lf {

void CreatureStaticRangeAttackAction::Configure(const ComponentConfig& config) {
  CreatureAction::Configure(config);
  CheckKnownFields(config.fields(), {"weight", "attackRange", "attackType", "firePoint", "mountPrefab", "minAimAngle", "relocationCooldown", "appearEffect", "disappearEffect", "relocationDelay", "appearDelat", "damageMultiplier", "cooldown"});
  const JsonReader& f = config.fields();
  attackRange = ReadRange(f, "attackRange", attackRange);
  attackType = f.Int("attackType", attackType);
  config.NodeReference("firePoint", [this](Node* node) { firePoint = node; });
  mountPrefab = f.String("mountPrefab", mountPrefab, Presence::Required);
  minAimAngle = f.Float("minAimAngle", minAimAngle);
  relocationCooldown = ReadRange(f, "relocationCooldown", relocationCooldown);
  appearEffect = f.String("appearEffect", appearEffect);
  disappearEffect = f.String("disappearEffect", disappearEffect);
  relocationDelay = action_config::NonNegative(f, "relocationDelay", relocationDelay);
  appearDelat = action_config::NonNegative(f, "appearDelat", appearDelat);
  damageMultiplier = action_config::NonNegative(f, "damageMultiplier", damageMultiplier);
  cooldown = ReadRange(f, "cooldown", cooldown);
}

// Starting from None drops a relocation that an earlier performance may have left half done.
void CreatureStaticRangeAttackAction::OnPerform() { state_ = State::None; }

void CreatureStaticRangeAttackAction::UpdateBehaviour(float deltaTime) {
  CreatureController* creature = controller();
  if (!creature) return;
  if (!creature->immobilize() && HeroAlive()) {
    switch (state_) {
      case State::None:
        UpdateNone();
        break;
      case State::Hidden:
        // This wait began together with the cast, not when Hide ran, so relocationDelay has to be
        // long enough to cover the time up to the cast event.
        stateTimer_ -= deltaTime;
        if (stateTimer_ <= 0.0f) {
          if (Movement* movement = creature->movement.Get()) {
            // The creature is moved while still in the hidden phase, and the effect is created
            // after the move so that it plays at the new spot.
            movement->Relocate(attackPoint_);
          } else {
            creature->SetPosition(attackPoint_);
          }
          if (!appearEffect.empty()) Effect::Instantiate(runtime(), appearEffect, creature->position(), creature->rotation());
          state_ = State::Appear;
          stateTimer_ = appearDelat;
        }
        break;
      case State::Appear:
        stateTimer_ -= deltaTime;
        if (stateTimer_ <= 0.0f) {
          if (CreatureView* creatureView = view()) creatureView->Appear();
          // These calls undo what Hide did: targetable again, visible again, and movement
          // initialized after its release. A change to Hide needs its counterpart here.
          creature->SetTargetable(true);
          creature->Show(true);
          if (Movement* movement = creature->movement.Get()) movement->Init();
          state_ = State::None;
        }
        break;
    }
  }
  // This lies outside the immobilize and hero checks, so the relocation cooldown keeps running
  // while the state timers are paused.
  if (relocationTimer_ > 0.0f) relocationTimer_ -= deltaTime;
}

// Called only from UpdateBehaviour after the controller and the living hero were checked, which is
// why neither is tested again here.
void CreatureStaticRangeAttackAction::UpdateNone() {
  CreatureController* creature = controller();
  const Movement* movement = creature->movement.Get();
  const glm::vec3 destination = movement ? movement->destination() : creature->position();
  if (!(glm::distance(destination, creature->position()) < MIN_DISTANCE)) return;  // not arrived yet
  const glm::vec3 target = hero()->position();
  const float distance = HeroDistance();
  if ((distance < attackRange.min || distance >= attackRange.max) && relocationTimer_ <= 0.0f) {
    // Returning before relocationTimer_ is drawn is what allows the retry; the return also means
    // that no shot is attempted in this update.
    if (!FindPointInRange(target, attackRange, attackPoint_, -1.0f, 1.0f)) return;  // tried again next frame
    if (CreatureView* creatureView = view()) creatureView->Cast([this] { Hide(); }, nullptr);
    state_ = State::Hidden;
    // The state changes at once, though the creature stays visible until the cast event, so no
    // attack or second relocation can start in the meantime.
    stateTimer_ = relocationDelay;
    relocationTimer_ = relocationCooldown.random(runtime().random());
    // Created before the creature is moved, so the effect marks the spot being left.
    if (!disappearEffect.empty()) Effect::Instantiate(runtime(), disappearEffect, creature->position(), creature->rotation());
    return;
  }
  // The attack cooldown is tested only after the relocation branch, so a creature still waiting
  // for its next shot may relocate.
  if (!ready()) return;
  creature->Aim(target);
  // A hero nearer than attackRange.min is also shot at while relocationTimer_ is running, since
  // only the upper bound is tested.
  if (distance < attackRange.max && FullAngle() < minAimAngle) {
    AttackWith(attackType, [this] { StaticRangeHit(); });
    timer_ = cooldown.random(runtime().random());
  }
}

void CreatureStaticRangeAttackAction::Hide() {
  // The cast event can arrive after the action has ended; hiding then would leave the creature
  // invisible with no update to bring it back.
  if (!inProcess()) return;
  CreatureController* creature = controller();
  if (!creature || !creature->alive()) return;
  creature->Show(false);
  if (Movement* movement = creature->movement.Get()) movement->Release();
  creature->SetTargetable(false);
}

void CreatureStaticRangeAttackAction::StaticRangeHit() {
  CreatureController* creature = controller();
  if (!creature || !creature->alive()) return;
  // The shot follows the fire point's forward, not the line to the hero, so the angle test made
  // before the attack is what points it at him.
  Launch(mountPrefab, firePoint.Get(), FlatForward(firePoint.Get()), damageMultiplier);
}

void CreatureStaticRangeAttackAction::Release() {
  CreatureAction::Release();
  // Hide may have run without the Appear step following it, so visibility is restored on release.
  if (CreatureController* creature = controller()) creature->Show(true);
}

}  // namespace lf
