/*
 * Chases the hero until the distance drops below attackRange, then aims and starts an attack whose
 * callback launches a full ring of projectiles. The next attack is paced by timer_, drawn from
 * cooldown as the attack starts rather than when the ring leaves.
 */
#include "creatures/actions/CreatureRoundShotAction.h"

#include <glm/gtc/quaternion.hpp>

#include "creatures/actions/ActionConfig.h"
#include "creatures/controller/CreatureController.h"
#include "creatures/view/CreatureView.h"
#include "creatures/view/KnownFields.h"
#include "hero/controller/HeroController.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"

namespace lf {

void CreatureRoundShotAction::Configure(const ComponentConfig& config) {
  CreatureAction::Configure(config);
  CheckKnownFields(config.fields(), {"weight", "attackType", "attackRange", "firePoint", "projectilesCount", "projectilePrefab", "sound", "damageMultiplier", "cooldown"});
  const JsonReader& f = config.fields();
  attackType = f.Int("attackType", attackType);
  attackRange = action_config::NonNegative(f, "attackRange", attackRange);
  config.NodeReference("firePoint", [this](Node* node) { firePoint = node; });
  projectilesCount = f.Int("projectilesCount", projectilesCount);
  // The count is a divisor in RoundShotHit, which has its own guard against values below 1 because
  // the field is public and can be set without Configure.
  if (projectilesCount < 1) f.FieldError("projectilesCount", "must be at least 1");
  projectilePrefab = f.String("projectilePrefab", projectilePrefab, Presence::Required);
  sound = f.String("sound", sound);
  damageMultiplier = action_config::NonNegative(f, "damageMultiplier", damageMultiplier);
  cooldown = ReadRange(f, "cooldown", cooldown);
}

void CreatureRoundShotAction::UpdateBehaviour(float /*deltaTime*/) {
  CreatureController* creature = controller();
  if (!creature || creature->immobilize() || !HeroAlive() || !ready()) return;
  const glm::vec3 target = hero()->position();
  // The comparison is strict: with the default of 5, a hero at exactly 5 is still walked toward.
  // The destination is renewed on each such update, so the creature follows a moving hero.
  if (HeroDistance() < attackRange) {
    creature->Aim(target);
    AttackWith(attackType, [this] { RoundShotHit(); });
    timer_ = cooldown.random(runtime().random());
  } else {
    creature->Move(target);
  }
}

void CreatureRoundShotAction::RoundShotHit() {
  CreatureController* creature = controller();
  if (!creature || !creature->alive() || projectilesCount < 1) return;
  const glm::vec3 from = FirePosition(firePoint.Get());
  const glm::quat facing = creature->rotation();
  // With 3 projectiles the step is 120 degrees, giving turns of 0, 120 and 240; the first one
  // keeps the creature's own facing.
  const float step = glm::radians(360.0f / static_cast<float>(projectilesCount));
  // Position, facing and damage are taken once before the loop, so the whole ring shares one
  // origin and one damage value.
  const float damage = creature->GetDamage(damageMultiplier);
  for (int k = 0; k < projectilesCount; ++k) {
    const glm::quat turn = glm::angleAxis(step * static_cast<float>(k), glm::vec3(0.0f, 1.0f, 0.0f));
    // The turn stands on the left so that it is applied after the facing, about the world's
    // vertical axis; swapped, a tilted creature would spread its ring in a tilted plane.
    Launch(projectilePrefab, from, turn * facing, damage);
  }
  if (CreatureView* creatureView = view()) creatureView->PlayActionSound(sound);
}

}  // namespace lf
