/*
 * Times a bombardment from the air with two countdowns: attackTimer_ ends the action, and
 * spawnTimer_ spaces the projectiles. A spawnTimer_ of 0 means switched off, and the cast callback
 * is what first starts it. Each drop takes a point from TargetPoint and launches a projectile
 * towards it from above. Completion and release both go through Land, which undoes what OnPerform
 * changed on the dragon.
 */
#include "creatures/boss/DragonMassiveAttackAction.h"

#include <glm/geometric.hpp>

#include "creatures/actions/ActionConfig.h"
#include "creatures/boss/DragonView.h"
#include "creatures/controller/CreatureController.h"
#include "creatures/view/CreatureMath.h"
#include "creatures/view/KnownFields.h"
#include "hero/controller/HeroController.h"
#include "level/rooms/Room.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"

namespace lf {

namespace {
constexpr float HERO_CHANCE = 0.2f;  // share of the projectiles aimed at the hero itself
}

void DragonMassiveAttackAction::Configure(const ComponentConfig& config) {
  CreatureAction::Configure(config);
  CheckKnownFields(config.fields(), {"weight", "spawnVector", "mountPrefab", "attackRange", "attackTime", "intensity", "damageMultiplier", "cooldown"});
  const JsonReader& f = config.fields();
  spawnVector = f.Vector3("spawnVector", spawnVector);
  mountPrefab = f.String("mountPrefab", mountPrefab, Presence::Required);
  attackRange = action_config::NonNegative(f, "attackRange", attackRange);
  attackTime = action_config::NonNegative(f, "attackTime", attackTime);
  intensity = action_config::NonNegative(f, "intensity", intensity);
  damageMultiplier = action_config::NonNegative(f, "damageMultiplier", damageMultiplier);
  cooldown = ReadRange(f, "cooldown", cooldown);
}

void DragonMassiveAttackAction::Init(CreatureController& controller) {
  CreatureAction::Init(controller);
  Room* room = controller.room();
  // The points are taken once, here. Without a room the list is empty and TargetPoint falls back
  // to the hero's position each time.
  spawnPoints_ = room ? room->GetSpawnPoints() : std::vector<glm::vec3>{};
}

void DragonMassiveAttackAction::OnPerform() {
  CreatureController* dragon = controller();
  if (!dragon) return;
  dragon->Stop();
  dragon->SetTargetable(false);
  if (auto* dragonView = dynamic_cast<DragonView*>(view())) dragonView->Fly(true);
  attackTimer_ = attackTime;
  spawnTimer_ = 0.0f;  // nothing falls before the cast event
  CastWith([this] {
    // The interval is the inverse of the rate: intensity 2 gives 0.5 s. An intensity of 0 leaves
    // the timer off, which also keeps the division below from being reached.
    if (intensity > 0.0f) spawnTimer_ = 1.0f / intensity;
  });
}

void DragonMassiveAttackAction::UpdateBehaviour(float deltaTime) {
  // While the hero is dead both countdowns stand still.
  if (!controller() || !HeroAlive()) return;
  // Counted from take-off, so the time before the cast event is part of attackTime. It is tested
  // before the drop, so the frame that ends the action drops nothing.
  attackTimer_ -= deltaTime;
  if (attackTimer_ <= 0.0f) {
    Complete();
    return;
  }
  if (spawnTimer_ > 0.0f) {
    spawnTimer_ -= deltaTime;
    if (spawnTimer_ <= 0.0f) {
      // Restarted with a whole interval, so one update drops at most one projectile however long
      // the frame was.
      spawnTimer_ = 1.0f / intensity;
      Drop();
    }
  }
}

glm::vec3 DragonMassiveAttackAction::TargetPoint() {
  // The hero must exist here; UpdateBehaviour has checked that before it calls Drop.
  const glm::vec3 heroPosition = hero()->position();
  Random& random = runtime().random();
  if (random.Value() < HERO_CHANCE) return heroPosition;
  // Refilled for each drop because the hero moves; it is a member so that its storage is reused.
  firePoints_.clear();
  for (const glm::vec3& point : spawnPoints_) {
    if (glm::distance(point, heroPosition) < attackRange) firePoints_.push_back(point);
  }
  if (firePoints_.empty()) return heroPosition;
  return firePoints_[static_cast<std::size_t>(random.Range(0, static_cast<int>(firePoints_.size())))];
}

void DragonMassiveAttackAction::Drop() {
  const CreatureController* dragon = controller();
  const glm::vec3 target = TargetPoint();
  // With spawnVector (0, 8, 0) and a target at (3, 0, 5) the projectile starts at (3, 8, 5) and
  // faces (0, -8, 0), straight down.
  const glm::vec3 from = target + spawnVector;
  Launch(mountPrefab, from, creature_math::LookRotation(target - from), dragon->GetDamage(damageMultiplier));
}

void DragonMassiveAttackAction::Land() {
  CreatureController* dragon = controller();
  if (!dragon) return;
  if (dragon->alive()) dragon->SetTargetable(true);
  if (auto* dragonView = dynamic_cast<DragonView*>(view())) dragonView->Fly(false);
}

void DragonMassiveAttackAction::OnComplete() {
  Land();
  timer_ = cooldown.random(runtime().random());
}

void DragonMassiveAttackAction::Release() {
  // Asked before the base Release, so that an action which was not being performed does not make
  // the dragon land.
  const bool flying = inProcess();
  CreatureAction::Release();
  if (flying) Land();
}

}  // namespace lf
