// Zones left by impacts: the base AreaEffect, the one-time ExplosionAreaEffect against everything
// of its mask in a sphere, the DamageAreaEffect that strikes one target (the hero) every
// `hitCooldown` seconds while it stands within `range`, and the StatusAreaEffect whose strikes only
// carry a status effect. Targets are held by weak handles: a target that dies is never called.
#pragma once

#include <string_view>

#include "platform/scene/Weak.h"
#include "units/combat/AreaAttack.h"
#include "units/combat/StatusEffectConfig.h"
#include "units/projectiles/Mount.h"

namespace lf {

class UnitController;

class AreaEffect : public AObject {
 public:
  template <typename T>
  static T* Instantiate(Runtime& runtime, std::string_view templateName, const glm::vec3& position,
                        const glm::quat& rotation, Node* parent = nullptr) {
    return InstantiateTyped<T>(runtime, templateName, position, rotation, parent);
  }

  // hero: the one unit the zone aims at (the location's hero); explosions ignore it.
  virtual void Init(UnitController* /*hero*/, float /*totalDamage*/) {}
  // Destroys the object; later calls do nothing.
  virtual void Remove();
  bool removed() const { return removed_; }

 protected:
  bool removed_ = false;
};

class DamageAreaEffect : public AreaEffect {
 public:
  float hitCooldown = 0.0f;
  float range = 0.0f;
  StatusEffectConfig effect;
  float time = 1.0f;

  // hero = the target; damage = totalDamage per strike; timer = time.
  void Init(UnitController* hero, float totalDamage) override;

  float damage() const { return damage_; }
  float timer() const { return timer_; }

  void Configure(const ComponentConfig& config) override;

 protected:
  void Update(float deltaTime) override;
  // The target receives Damage(damage, the zone's position, 1, effect.Init(damage)).
  virtual void Hit();

  float damage_ = 0.0f;
  Weak<UnitController> hero_;
  float timer_ = 0.0f;
  float hitTimer_ = 0.0f;
};

class StatusAreaEffect : public DamageAreaEffect {
 protected:
  // A blow of value 0 that pushes and carries effect with value damage / effect.count.
  void Hit() override;
};

class ExplosionAreaEffect : public AreaEffect {
 public:
  LayerMask targetsMask = ALL_LAYERS;
  AreaAttack areaAttack;
  StatusEffectConfig effect;
  float force = 1.0f;
  float delay = 1.0f;  // seconds before the object disappears

  // Strikes every Hittable of the mask in the sphere once, then removes itself after delay.
  void Init(UnitController* hero, float totalDamage) override;

  void Configure(const ComponentConfig& config) override;

 protected:
  void Update(float deltaTime) override;

 private:
  float removeTimer_ = -1.0f;  // < 0: not scheduled
};

}  // namespace lf
