#include "units/projectiles/Arrow.h"

#include "platform/colliders/PhysicsScene.h"
#include "platform/scene/ComponentConfig.h"
#include "presentation/effects/Effect.h"
#include "units/combat/Strike.h"

namespace lf {

void Arrow::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  targetsMask = ReadLayerMask(f, "targetsMask", targetsMask);
  AttackSurface::Read(config, "attackSurface", attackSurface);
  speed = f.Float("speed", speed);
  range = f.Float("range", range);
  effect = StatusEffectConfig::Read(f.Object("effect"));
  hitEffect = f.String("hitEffect", hitEffect);
  if (speed <= 0.0f) f.FieldError("speed", "must be above 0");
  if (range < 0.0f) f.FieldError("range", "must not be negative");
}

void Arrow::Init(float damage) {
  damage_ = damage;
  timer_ = speed > 0.0f ? range / speed : 0.0f;
}

void Arrow::Update(float deltaTime) {
  if (removed_) return;
  timer_ -= deltaTime;
  if (timer_ <= 0.0f) {
    Remove();
    return;
  }
  SetPosition(position() + forward() * (speed * deltaTime));
}

void Arrow::FixedUpdate(float /*fixedDeltaTime*/) {
  if (removed_) return;
  const PhysicsScene* physics = runtime().Service<PhysicsScene>();
  if (!physics) return;
  // Nearest first: only the first thing met counts, whatever it is.
  const auto hits = physics->OverlapBox(attackSurface.center(), attackSurface.halfExtents(),
                                        attackSurface.orientation(), targetsMask);
  if (hits.empty()) return;
  if (hits.front().owner) {
    if (Hittable* target = Strike::Of(*hits.front().owner)) {
      target->Hit(Damage(damage_, position(), 1.0f, effect.Init(damage_), false));
    }
  }
  Remove();
}

void Arrow::Remove() {
  if (removed_) return;
  if (!hitEffect.empty()) Effect::Instantiate(runtime(), hitEffect, position(), rotation());
  Mount::Remove();
}

}  // namespace lf
