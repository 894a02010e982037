// A sustained attack such as a breath: the creature walks straight at the hero until within
// attackRange.min, turns until facing it, then keeps its long attack going (striking at every hit
// event) while turning after the hero at angularSpeed, for attackTime seconds or until the hero
// is beyond attackRange.max.
#pragma once

#include "creatures/actions/CreatureAction.h"

namespace lf {

class CreatureLongAttackAction : public CreatureAction {
 public:
  Range::Float attackRange;
  AttackSurface attackSurface;
  int attackType = 0;
  float attackTime = 0.0f;
  float angularSpeed = 0.0f;  // degrees per second
  float minAimAngle = 15.0f;
  LayerMask targetsMask = 0;
  float damageMultiplier = 1.0f;
  Range::Float cooldown;

  void UpdateBehaviour(float deltaTime) override;
  void Release() override;
  void Configure(const ComponentConfig& config) override;

  bool isAttacking() const { return isAttacking_; }

 protected:
  void OnPerform() override;
  void OnComplete() override;
  // A box strike whose blow carries no status effect; no sound.
  void LongHit();

 private:
  float attackTimer_ = 0.0f;
  bool isAttacking_ = false;
};

}  // namespace lf
