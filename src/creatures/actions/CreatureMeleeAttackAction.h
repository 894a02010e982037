// Chase the hero to the approach point, turn on the spot until facing it, one swing: the box strike
// lands at the animation's hit event and the action completes when the attack animation ends.
#pragma once

#include <string>

#include "creatures/actions/CreatureAction.h"

namespace lf {

class CreatureMeleeAttackAction : public CreatureAction {
 public:
  Range::Float attackRange;
  int attackType = 0;
  LayerMask targetsMask = 0;
  AttackSurface attackSurface;
  float minAimAngle = 15.0f;  // degrees
  StatusEffectConfig effect;
  std::string sound;
  float damageMultiplier = 1.0f;
  Range::Float cooldown;

  void UpdateBehaviour(float deltaTime) override;
  void Configure(const ComponentConfig& config) override;

 protected:
  // The box strike with the blow carrying effect, then the action sound.
  void MeleeHit();
};

}  // namespace lf
