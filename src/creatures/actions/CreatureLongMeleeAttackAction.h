// A charge: at its own speed the creature runs at the hero for attackTime seconds, its looping long
// attack striking at every hit event.
#pragma once

#include <string>

#include "creatures/actions/CreatureAction.h"

namespace lf {

class CreatureLongMeleeAttackAction : public CreatureAction {
 public:
  Range::Float attackRange;
  int attackType = 0;
  float attackTime = 0.0f;
  LayerMask targetsMask = 0;
  AttackSurface attackSurface;
  StatusEffectConfig effect;
  std::string sound;
  Range::Float speedRange;
  float speed = 5.0f;
  float damageMultiplier = 1.0f;
  Range::Float cooldown;

  // Not gated by immobilize: while the hero lives and time is left, Move to the approach point
  // when beyond attackRange.max; else Complete.
  void UpdateBehaviour(float deltaTime) override;
  // The base release and the long attack ended; the movement keeps the charge speed.
  void Release() override;
  void Configure(const ComponentConfig& config) override;

  float defaultSpeed() const { return defaultSpeed_; }

 protected:
  void OnPerform() override;
  void OnComplete() override;
  void ChargeHit();

 private:
  float attackTimer_ = 0.0f;
  float defaultSpeed_ = 0.0f;
};

}  // namespace lf
