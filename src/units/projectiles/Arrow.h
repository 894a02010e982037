// A straight-flying bolt: flies forward at `speed` until `range` is used up, and at each physics
// step strikes the first collider of its mask that its box met since the previous step (the box
// is swept over the way flown, so a fast arrow does not pass through a thin target between two
// steps), then vanishes. A wall (a collider without a Hittable) stops it without harm to whatever
// stands behind.
#pragma once

#include <string>
#include <vector>

#include "units/combat/AttackSurface.h"
#include "units/combat/StatusEffectConfig.h"
#include "units/projectiles/Mount.h"

namespace lf {

class PhysicsScene;
struct SceneHit;

class Arrow : public Mount {
 public:
  LayerMask targetsMask = ALL_LAYERS;
  AttackSurface attackSurface;
  float speed = 10.0f;
  float range = 10.0f;
  StatusEffectConfig effect;
  std::string hitEffect;  // an Effect template, may be empty

  // Keeps damage; timer = range / speed.
  void Init(float damage) override;
  // Creates hitEffect at the arrow's placement, then destroys the arrow.
  void Remove() override;

  float damage() const { return damage_; }
  float timer() const { return timer_; }

  void Configure(const ComponentConfig& config) override;

 protected:
  void Update(float deltaTime) override;
  void FixedUpdate(float fixedDeltaTime) override;

 private:
  // The colliders the box met on its way since the last query, in the order it reached them.
  std::vector<SceneHit> Sweep(const PhysicsScene& physics) const;

  float damage_ = 0.0f;
  float timer_ = 0.0f;
  float flown_ = 0.0f;  // distance flown since the last query
};

}  // namespace lf
