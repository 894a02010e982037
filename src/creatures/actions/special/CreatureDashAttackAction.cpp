/*
 * Chains straight runs toward the hero and strikes whatever overlaps the attack surface along the
 * way. OnPerform saves the normal speed, sets the dash speed and starts the first run; the update
 * keeps the creature heading for destination_ and starts the next run on arrival. The action
 * completes when the runs are used up or no acceptable run is found, and OnComplete then puts the
 * saved speed back.
 */
#include "creatures/actions/special/CreatureDashAttackAction.h"

#include <glm/geometric.hpp>

#include "creatures/actions/ActionConfig.h"
#include "creatures/controller/CreatureController.h"
#include "creatures/view/CreatureMath.h"
#include "creatures/view/CreatureView.h"
#include "creatures/view/KnownFields.h"
#include "hero/controller/HeroController.h"
#include "level/rooms/Room.h"
#include "platform/colliders/PhysicsScene.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "units/combat/Strike.h"
#include "units/movement/Movement.h"

namespace lf {

namespace {
// How close to destination_ counts as having arrived; also how far movement's own destination may
// differ before the run is ordered again.
constexpr float ARRIVED = 0.25f;
}

void CreatureDashAttackAction::Configure(const ComponentConfig& config) {
  CreatureAction::Configure(config);
  CheckKnownFields(config.fields(), {"weight", "range", "pointsCount", "targetsMask", "attackSurface", "attackSurfaceNode", "sound", "pushinForce", "hitCooldown", "speedRange", "speed", "damageMultiplier", "cooldown"});
  const JsonReader& f = config.fields();
  range = ReadRange(f, "range", range);
  pointsCount = f.Int("pointsCount", pointsCount);
  targetsMask = action_config::TargetsMask(f);
  AttackSurface::Read(config, "attackSurface", attackSurface);
  sound = f.String("sound", sound);
  pushinForce = action_config::NonNegative(f, "pushinForce", pushinForce);
  hitCooldown = action_config::NonNegative(f, "hitCooldown", hitCooldown);
  speedRange = ReadRange(f, "speedRange", speedRange);
  speed = action_config::NonNegative(f, "speed", speed);
  damageMultiplier = action_config::NonNegative(f, "damageMultiplier", damageMultiplier);
  cooldown = ReadRange(f, "cooldown", cooldown);
}

bool CreatureDashAttackAction::FindDestinationPoint(glm::vec3& point, float minDistance) const {
  const CreatureController* creature = controller();
  const HeroController* target = hero();
  if (!creature || !target) return false;
  const glm::vec3 from = creature->position();
  // The run has a fixed length and may pass the hero: with range.max 8 and the hero 5 away, it
  // ends 3 beyond him.
  const glm::vec3 end = from + creature_math::Normalized(target->position() - from) * range.max;
  const Room* room = creature->room();
  glm::vec3 blocked{0.0f};
  if (room && room->RaycastNavPoint(from, end, blocked)) {
    // With a minimum of 4, a run blocked after 3 is refused and one blocked after 6 is accepted,
    // ending at the blocked point. On refusal, point is left unchanged.
    if (glm::distance(blocked, from) < minDistance) return false;
    point = blocked;
    return true;
  }
  point = end;
  return true;
}

void CreatureDashAttackAction::OnPerform() {
  CreatureController* creature = controller();
  if (!creature) return;
  if (Movement* movement = creature->movement.Get()) {
    // The normal speed has to be saved before it is overwritten, and before the early Complete
    // calls below, since OnComplete restores from defaultSpeed_.
    defaultSpeed_ = movement->speed();
    movement->SetSpeed(speed);
  }
  if (CreatureView* creatureView = view()) creatureView->SetSpeedParameter(speedRange.Rate(speed));
  // Zero lets the first update strike at once, whatever wait was left from an earlier dash.
  hitTimer_ = 0.0f;
  if (pointsCount <= 0) {
    Log::Info("Points count should be more than 0!");
    // No run can start; waiting would chase whatever destination was left from before.
    Complete();
    return;
  }
  count_ = pointsCount;
  if (!FindDestinationPoint(destination_, range.min)) {
    Complete();
    return;
  }
  // A run is counted when it starts. With 3 points, count_ is 2 during the first run and 0 during
  // the third, and arriving then completes the action.
  count_ -= 1;
  creature->Move(destination_);
  if (CreatureView* creatureView = view()) creatureView->PlayActionSound(sound);
}

void CreatureDashAttackAction::NextRun() {
  // The hero's position is read again for each run, so the dash turns toward where he is now.
  if (count_ <= 0 || !FindDestinationPoint(destination_, range.min)) {
    Complete();
    return;
  }
  count_ -= 1;
  // The controller is not tested here because UpdateBehaviour, the only caller, has done so.
  controller()->Move(destination_);
}

void CreatureDashAttackAction::UpdateBehaviour(float deltaTime) {
  CreatureController* creature = controller();
  if (!creature || !HeroAlive()) return;
  if (!(glm::distance(creature->position(), destination_) < ARRIVED)) {
    const Movement* movement = creature->movement.Get();
    const glm::vec3 current = movement ? movement->destination() : creature->position();
    // Renews the order only if movement is heading elsewhere, for example after something else
    // redirected it. Without a movement component, the creature's own position stands in for the
    // destination, so Move is called on each update of the run.
    if (glm::distance(current, destination_) >= ARRIVED) creature->Move(destination_);
  } else {
    NextRun();
  }
  // The strike runs in the frame of completion too.
  if (hitTimer_ > 0.0f) {
    // The update that brings the timer to zero does not strike; the next one does. With a wait of
    // 1 second and steps of 0.25, four updates count down and the fifth strikes.
    hitTimer_ -= deltaTime;
  } else {
    Strike();
  }
}

void CreatureDashAttackAction::Strike() {
  const CreatureController* creature = controller();
  if (!creature || !creature->alive()) return;
  const PhysicsScene* physics = runtime().Service<PhysicsScene>();
  if (!physics) return;
  const std::vector<SceneHit> hits = physics->OverlapBox(attackSurface.center(), attackSurface.halfExtents(),
                                                         attackSurface.orientation(), targetsMask, true);
  // Touching nothing leaves the timer at rest, so the test is repeated on the next update and
  // contact is noticed without delay.
  if (hits.empty()) return;
  Damage blow = Blow(damageMultiplier);
  blow.force = pushinForce;
  // The hits are colliders, so they are first turned into the targets that can take a blow; all of
  // them receive the same blow.
  for (Hittable* victim : Strike::Hittables(hits)) victim->Hit(blow);
  // Any collider starts the wait, even one that takes no blows.
  hitTimer_ = hitCooldown;
}

void CreatureDashAttackAction::OnComplete() {
  CreatureController* creature = controller();
  if (!creature) return;
  if (Movement* movement = creature->movement.Get()) movement->SetSpeed(defaultSpeed_);
  // The animation parameter follows the restored speed through the same speedRange mapping that
  // OnPerform used for the dash speed.
  if (CreatureView* creatureView = view()) creatureView->SetSpeedParameter(speedRange.Rate(defaultSpeed_));
  timer_ = cooldown.random(runtime().random());
}

}  // namespace lf
