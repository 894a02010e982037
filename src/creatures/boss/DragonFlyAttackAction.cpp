/*
 * Runs one flight as a loop of pauses and shots. OnPerform takes off and draws the first pause;
 * UpdateBehaviour keeps the dragon turned to the hero, counts the pause down and starts the attack
 * animation, whose two callbacks are Shot, which launches the projectile, and NextShot, which
 * draws another pause or completes. Completion and release both end in Land, so the flying pose
 * and the lost targetability are undone together.
 */
#include "creatures/boss/DragonFlyAttackAction.h"

#include "creatures/actions/ActionConfig.h"
#include "creatures/boss/DragonView.h"
#include "creatures/controller/CreatureController.h"
#include "creatures/view/CreatureMath.h"
#include "creatures/view/KnownFields.h"
#include "hero/controller/HeroController.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "presentation/effects/Effect.h"
#include "units/movement/Movement.h"

namespace lf {

void DragonFlyAttackAction::Configure(const ComponentConfig& config) {
  CreatureAction::Configure(config);
  CheckKnownFields(config.fields(), {"weight", "attackRange", "attackType", "windEffect", "windForce", "firePoint", "mountPrefab", "minAimAngle", "sound", "attackDelay", "attacksCount", "damageMultiplier", "cooldown"});
  const JsonReader& f = config.fields();
  attackRange = ReadRange(f, "attackRange", attackRange);
  attackType = f.Int("attackType", attackType);
  windEffect = f.String("windEffect", windEffect);
  windForce = action_config::NonNegative(f, "windForce", windForce);
  config.NodeReference("firePoint", [this](Node* node) { firePoint = node; });
  mountPrefab = f.String("mountPrefab", mountPrefab, Presence::Required);
  minAimAngle = f.Float("minAimAngle", minAimAngle);
  sound = f.String("sound", sound);
  attackDelay = ReadRange(f, "attackDelay", attackDelay);
  attacksCount = action_config::NonNegative(f, "attacksCount", attacksCount);
  damageMultiplier = action_config::NonNegative(f, "damageMultiplier", damageMultiplier);
  cooldown = ReadRange(f, "cooldown", cooldown);
}

void DragonFlyAttackAction::OnPerform() {
  CreatureController* dragon = controller();
  if (!dragon) return;
  dragon->Stop();
  dragon->SetTargetable(false);
  if (auto* dragonView = dynamic_cast<DragonView*>(view())) dragonView->Fly(true);
  shooting_ = false;
  // The gust is for a hero closer than attackRange.min and pushes along the line from dragon to
  // hero; at exactly the minimum there is none.
  if (HeroController* target = hero(); target && HeroDistance() < attackRange.min) {
    if (!windEffect.empty()) Effect::Instantiate(runtime(), windEffect, dragon->position(), dragon->rotation());
    if (Movement* movement = target->movement()) {
      movement->Push(creature_math::Normalized(target->position() - dragon->position()) * windForce);
    }
  }
  attackTimer_ = attackDelay.random(runtime().random());
  attackIndex_ = 0.0f;
}

void DragonFlyAttackAction::UpdateBehaviour(float deltaTime) {
  CreatureController* dragon = controller();
  // immobilize is true while the view plays an attack, a hit or an emotion, so neither aiming nor
  // the pause goes on during those.
  if (!dragon || !HeroAlive() || dragon->immobilize()) return;
  dragon->Aim(hero()->position());
  // Once the pause is over the shot still waits for the aim: with too wide an angle neither branch
  // runs, and Aim above goes on turning the dragon frame by frame.
  if (attackTimer_ <= 0.0f && FlatAngle() < minAimAngle) {
    if (shooting_) return;
    // Set before Attack, so that a NextShot called from within it can clear the flag for good.
    shooting_ = true;
    if (CreatureView* dragonView = view()) {
      dragonView->Attack(attackType, [this] { Shot(); }, [this] { NextShot(); });
    }
  } else if (attackTimer_ > 0.0f) {
    attackTimer_ -= deltaTime;
  }
}

void DragonFlyAttackAction::Shot() {
  CreatureController* dragon = controller();
  // The dragon may have died between the start of the animation and this event; then nothing is
  // launched.
  if (!dragon || !dragon->alive()) return;
  Launch(mountPrefab, firePoint.Get(), FlatForward(firePoint.Get()), damageMultiplier);
  if (CreatureView* dragonView = view()) dragonView->PlayActionSound(sound);
}

void DragonFlyAttackAction::NextShot() {
  // The end of a shot of a performance that was released meanwhile starts nothing.
  if (!inProcess()) return;
  shooting_ = false;
  attackIndex_ += 1.0f;
  const bool inRange = HeroAlive() && HeroDistance() >= attackRange.min && HeroDistance() < attackRange.max;
  // The shot just ended is already counted: with attacksCount 3 the index goes to 1 and 2 and a
  // new pause is drawn, and at 3 the action completes. A fractional 2.5 also gives three shots.
  if (attackIndex_ < attacksCount && inRange) {
    attackTimer_ = attackDelay.random(runtime().random());
  } else {
    Complete();
  }
}

void DragonFlyAttackAction::Land() {
  CreatureController* dragon = controller();
  if (!dragon) return;
  // A dragon that died in the air stays untargetable, but its flying flag is cleared all the same.
  if (dragon->alive()) dragon->SetTargetable(true);
  if (auto* dragonView = dynamic_cast<DragonView*>(view())) dragonView->Fly(false);
}

void DragonFlyAttackAction::OnComplete() {
  Land();
  timer_ = cooldown.random(runtime().random());
}

void DragonFlyAttackAction::Release() {
  // Read before the base Release, so landing depends on whether the dragon was performing when the
  // call came; releasing an idle action must not touch targetability or the pose.
  const bool flying = inProcess();
  CreatureAction::Release();
  shooting_ = false;
  if (flying) Land();
}

}  // namespace lf
