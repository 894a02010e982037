/*
 * Runs a timed stand: OnPerform draws its length, UpdateBehaviour counts it down while aiming and
 * choosing between a melee and a ranged attack, and OnComplete draws the cooldown. Configure
 * stores node paths as text and Init turns them into nodes, so Init has to run after Configure and
 * before the first hit. Damage and projectiles come from the hit callbacks, not from the update
 * itself.
 */
#include "creatures/actions/CreatureStaticAttackAction.h"

#include "creatures/actions/ActionConfig.h"
#include "creatures/controller/CreatureController.h"
#include "creatures/view/CreatureMath.h"
#include "creatures/view/CreatureView.h"
#include "creatures/view/KnownFields.h"
#include "hero/controller/HeroController.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"

namespace lf {

void CreatureStaticAttackAction::Configure(const ComponentConfig& config) {
  CreatureAction::Configure(config);
  CheckKnownFields(config.fields(), {"weight", "cooldown", "attackTime", "meleeAttack", "rangeAttack"});
  const JsonReader& f = config.fields();
  cooldown = ReadRange(f, "cooldown", cooldown);
  attackTime = ReadRange(f, "attackTime", attackTime);
  // Both attack blocks are optional. A block left out keeps its defaults, with enable false, so
  // that attack is not chosen.
  if (f.Has("meleeAttack")) {
    const JsonReader melee = f.Object("meleeAttack");
    CheckKnownFields(melee, {"enable", "attackRange", "attackType", "targetsMask", "attackSurface", "attackSurfaceNode",
                             "damageMultiplier", "effect"});
    meleeAttack.enable = melee.Bool("enable", meleeAttack.enable);
    meleeAttack.attackRange = melee.Float("attackRange", meleeAttack.attackRange);
    meleeAttack.attackType = melee.Int("attackType", meleeAttack.attackType);
    meleeAttack.targetsMask = action_config::TargetsMask(melee);
    ReadNestedSurface(melee, config.node(), meleeAttack.attackSurface, meleeAttack.attackSurfaceNode);
    meleeAttack.damageMultiplier = action_config::NonNegative(melee, "damageMultiplier", meleeAttack.damageMultiplier);
    meleeAttack.effect = action_config::Effect(melee);
  }
  if (f.Has("rangeAttack")) {
    const JsonReader range = f.Object("rangeAttack");
    CheckKnownFields(range, {"enable", "firePoint", "mountPrefab", "attackType", "minAimAngle", "attackRange",
                             "damageMultiplier"});
    rangeAttack.enable = range.Bool("enable", rangeAttack.enable);
    rangeAttack.firePointPath = range.String("firePoint", rangeAttack.firePointPath);
    rangeAttack.mountPrefab = range.String("mountPrefab", rangeAttack.mountPrefab);
    // The template is required only for an enabled attack, which is why it is checked here by hand
    // instead of being read as a required field.
    if (rangeAttack.enable && rangeAttack.mountPrefab.empty()) range.FieldError("mountPrefab", "required when enabled");
    rangeAttack.attackType = range.Int("attackType", rangeAttack.attackType);
    rangeAttack.minAimAngle = range.Float("minAimAngle", rangeAttack.minAimAngle);
    rangeAttack.attackRange = range.Float("attackRange", rangeAttack.attackRange);
    rangeAttack.damageMultiplier = action_config::NonNegative(range, "damageMultiplier", rangeAttack.damageMultiplier);
  }
}

void CreatureStaticAttackAction::Init(CreatureController& controller) {
  CreatureAction::Init(controller);
  if (!meleeAttack.attackSurfaceNode.empty()) {
    // A path that resolves to nothing leaves the surface's transform as it was, whereas firePoint
    // below takes the lookup result even if it is null.
    if (Node* node = ResolvePath(meleeAttack.attackSurfaceNode)) meleeAttack.attackSurface.transform = node;
  }
  if (!rangeAttack.firePointPath.empty()) rangeAttack.firePoint = ResolvePath(rangeAttack.firePointPath);
}

// The stand's length is drawn anew for each performance, so a remainder from an earlier one does
// not carry over.
void CreatureStaticAttackAction::OnPerform() { attackTimer_ = attackTime.random(runtime().random()); }

void CreatureStaticAttackAction::UpdateBehaviour(float deltaTime) {
  CreatureController* creature = controller();
  if (!creature || creature->immobilize() || !HeroAlive()) return;
  // The countdown sits below the early return, so time spent immobilized or without a living hero
  // is not counted: a stand of 3 seconds with 1 second of immobilization lasts about 4.
  attackTimer_ -= deltaTime;
  if (attackTimer_ <= 0.0f) {
    Complete();
    return;
  }
  creature->Aim(hero()->position());
  const float distance = HeroDistance();
  // Melee has priority. With melee range 2 and shooting range 8, a hero at 1.5 is struck and one
  // at 5 is shot at if the angle allows. No timer is consulted between attacks here, so AttackWith
  // is called again on each update while the conditions hold.
  if (meleeAttack.enable && distance < meleeAttack.attackRange) {
    AttackWith(meleeAttack.attackType, [this] { StaticMeleeHit(); });
  } else if (rangeAttack.enable && distance < rangeAttack.attackRange && FullAngle() < rangeAttack.minAimAngle) {
    AttackWith(rangeAttack.attackType, [this] { StaticRangeHit(); });
  }
}

void CreatureStaticAttackAction::StaticMeleeHit() {
  BoxStrike(meleeAttack.attackSurface, meleeAttack.targetsMask, Blow(meleeAttack.damageMultiplier, meleeAttack.effect));
}

void CreatureStaticAttackAction::StaticRangeHit() {
  CreatureController* creature = controller();
  if (!creature || !creature->alive()) return;
  HeroController* target = hero();
  // The hero is looked up and tested again because he may have died or gone between the start of
  // the attack and this callback.
  if (!target || !target->alive()) return;
  const Node* point = rangeAttack.firePoint.Get();
  // The direction is worked out at the moment of the hit, from the fire point to the hero's
  // current position, so the shot follows a hero who moved during the attack. Flattening comes
  // before normalizing to keep the result at unit length.
  const glm::vec3 direction = creature_math::Normalized(creature_math::Flat(target->position() - FirePosition(point)));
  Launch(rangeAttack.mountPrefab, point, direction, rangeAttack.damageMultiplier);
  creature->Aim(target->position());
}

// The cooldown starts when the whole stand ends, not after single attacks.
void CreatureStaticAttackAction::OnComplete() { timer_ = cooldown.random(runtime().random()); }

}  // namespace lf
