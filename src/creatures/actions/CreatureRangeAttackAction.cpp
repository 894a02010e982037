/*
 * Each update waits until the creature has reached its movement destination, then either sends it
 * to a new firing point or turns it toward the hero and attacks. The attack is handed a callback,
 * and the projectile leaves only when that callback runs. Two timers pace this: timer_, drawn when
 * an attack starts, and relocationTimer_, drawn when a move is tried.
 */
#include "creatures/actions/CreatureRangeAttackAction.h"

#include <glm/geometric.hpp>

#include "creatures/actions/ActionConfig.h"
#include "creatures/controller/CreatureController.h"
#include "creatures/view/CreatureView.h"
#include "creatures/view/KnownFields.h"
#include "hero/controller/HeroController.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "units/movement/Movement.h"

namespace lf {

void CreatureRangeAttackAction::Configure(const ComponentConfig& config) {
  CreatureAction::Configure(config);
  CheckKnownFields(config.fields(), {"weight", "attackRange", "attackType", "firePoint", "mountPrefab", "minAimAngle", "relocationCooldown", "sound", "damageMultiplier", "cooldown"});
  const JsonReader& f = config.fields();
  attackRange = ReadRange(f, "attackRange", attackRange);
  attackType = f.Int("attackType", attackType);
  config.NodeReference("firePoint", [this](Node* node) { firePoint = node; });
  mountPrefab = f.String("mountPrefab", mountPrefab, Presence::Required);
  minAimAngle = f.Float("minAimAngle", minAimAngle, Presence::Required);
  relocationCooldown = ReadRange(f, "relocationCooldown", relocationCooldown);
  sound = f.String("sound", sound);
  damageMultiplier = action_config::NonNegative(f, "damageMultiplier", damageMultiplier);
  cooldown = ReadRange(f, "cooldown", cooldown);
}

void CreatureRangeAttackAction::CountDown(float deltaTime) {
  if (timer_ > 0.0f) timer_ -= deltaTime;
  // While in process, UpdateBehaviour lowers relocationTimer_ instead, past its early returns, so
  // there the wait stands still while the creature walks or is immobilized.
  if (!inProcess() && relocationTimer_ > 0.0f) relocationTimer_ -= deltaTime;
}

void CreatureRangeAttackAction::UpdateBehaviour(float deltaTime) {
  CreatureController* creature = controller();
  if (!creature || creature->immobilize() || !HeroAlive() || !ready()) return;
  const Movement* movement = creature->movement.Get();
  const glm::vec3 destination = movement ? movement->destination() : creature->position();
  if (!(glm::distance(destination, creature->position()) < MIN_DISTANCE)) return;  // not arrived yet
  if (relocationTimer_ > 0.0f) relocationTimer_ -= deltaTime;
  const glm::vec3 target = hero()->position();
  const float distance = HeroDistance();
  const bool inRange = distance >= attackRange.min && distance < attackRange.max;
  // The range is half open: with 4 to 8, a distance of 4 is inside and 8 is outside. The cooldown
  // is drawn even when no point was found, which spaces out failed searches too.
  if (!inRange && relocationTimer_ <= 0.0f) {
    if (FindPointInRange(target, attackRange, attackPoint_, 0.0f, 1.0f)) creature->Move(attackPoint_);
    relocationTimer_ = relocationCooldown.random(runtime().random());
    return;
  }
  creature->Aim(target);
  // Only the upper bound counts here, so a hero who is too close is still shot at while relocation
  // is cooling down.
  if (distance < attackRange.max && FlatAngle() < minAimAngle) {
    AttackWith(attackType, [this] { RangedHit(); });
    timer_ = cooldown.random(runtime().random());
  }
}

void CreatureRangeAttackAction::RangedHit() {
  CreatureController* creature = controller();
  // The callback runs after the attack was started, so the creature may have died in between.
  if (!creature || !creature->alive()) return;
  Launch(mountPrefab, firePoint.Get(), FlatForward(firePoint.Get()), damageMultiplier);
  if (CreatureView* creatureView = view()) creatureView->PlayActionSound(sound);
}

}  // namespace lf
