/*
 * Runs the zones that deal blows around a point. Damage and status zones count down their life in
 * Update and strike one weakly held unit on a cooldown, while an explosion strikes everything
 * during Init and afterwards only waits to disappear. All of them end through Remove, whose flag
 * stops further updates.
 */
#include "units/projectiles/AreaEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/colliders/PhysicsScene.h"
#include "platform/scene/ComponentConfig.h"
#include "units/combat/Strike.h"
#include "units/combat/UnitController.h"

namespace lf {

void AreaEffect::Remove() {
  if (removed_) return;
  removed_ = true;
  node().Destroy();
}

void DamageAreaEffect::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  hitCooldown = f.Float("hitCooldown", hitCooldown);
  range = f.Float("range", range);
  effect = StatusEffectConfig::Read(f.Object("effect"));
  time = f.Float("time", time);
  if (hitCooldown < 0.0f) f.FieldError("hitCooldown", "must not be negative");
  if (range < 0.0f) f.FieldError("range", "must not be negative");
  if (time <= 0.0f) f.FieldError("time", "must be above 0 (a zone of no time would never strike or would stay for good)");
}

void DamageAreaEffect::Init(UnitController* hero, float totalDamage) {
  hero_ = hero;
  damage_ = std::isfinite(totalDamage) ? std::max(totalDamage, 0.0f) : 0.0f;
  timer_ = time;
  if (!std::isfinite(time) || time <= 0.0f) {
    // A zone of no time (a content error) would otherwise stay for good: it goes at once.
    Log::Info("Zone " + node().name() + " has no time; removed");
    timer_ = 0.0f;
    Remove();
  }
}

void DamageAreaEffect::Update(float deltaTime) {
  // timer_ starts at 0, so a zone does nothing until Init() gives it time.
  if (removed_ || deltaTime <= 0.0f || timer_ <= 0.0f) return;
  timer_ -= deltaTime;
  if (UnitController* hero = hero_.Get(); hero && hero->alive()) {
    // The cooldown starts at 0, so the first check comes with the first update that finds the
    // target alive; it stands still while the target is dead or gone.
    if (hitTimer_ > 0.0f) hitTimer_ -= deltaTime;
    if (hitTimer_ <= 0.0f) {
      const glm::vec3 d = hero->position() - position();
      // Squared distances avoid a root. The comparison is strict, so a range of 0 never strikes.
      if (glm::dot(d, d) < range * range) Hit();
      // The cooldown restarts even when the target was out of range, so a target walking in
      // between two checks waits for the next one. Overshoot is not carried over: a cooldown of
      // 0.05 with frames of 0.02 gives a check every 0.06.
      hitTimer_ = hitCooldown;
    }
  }
  // Tested after the strike, so a check due in the zone's last frame still lands.
  if (timer_ <= 0.0f) Remove();
}

void DamageAreaEffect::Hit() {
  if (UnitController* hero = hero_.Get()) hero->Hit(Damage(damage_, position(), 1.0f, effect.Init(damage_), false));
}

void StatusAreaEffect::Hit() {
  if (UnitController* hero = hero_.Get()) hero->Hit(Damage(0.0f, position(), 1.0f, effect.Init(damage_), false));
}

void ExplosionAreaEffect::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  targetsMask = ReadLayerMask(f, "targetsMask", targetsMask);
  AreaAttack::Read(config, "areaAttack", areaAttack);
  effect = StatusEffectConfig::Read(f.Object("effect"));
  force = f.Float("force", force);
  delay = f.Float("delay", delay);
  if (force < 0.0f) f.FieldError("force", "must not be negative");
  if (delay < 0.0f) f.FieldError("delay", "must not be negative");
}

void ExplosionAreaEffect::Init(UnitController* /*hero*/, float totalDamage) {
  if (const PhysicsScene* physics = runtime().Service<PhysicsScene>()) {
    // Once per unit, however many of its colliders the sphere holds.
    for (Hittable* target : Strike::InSphere(*physics, areaAttack, targetsMask)) {
      target->Hit(Damage(totalDamage, position(), force, effect.Init(totalDamage), false));
    }
  }
  // Removal is scheduled even when there was no physics scene to strike in. A delay of 0 is not
  // negative and so counts as scheduled: the object goes at the first update with positive time.
  removeTimer_ = delay;
}

void ExplosionAreaEffect::Update(float deltaTime) {
  if (removed_ || removeTimer_ < 0.0f || deltaTime <= 0.0f) return;
  removeTimer_ -= deltaTime;
  if (removeTimer_ <= 0.0f) Remove();
}

}  // namespace lf
