// A slam: chase to the approach point; within attackRange.max aim and, when ready, strike every
// unit in a sphere, each pushed by forcePushMultiplier and given the effect spread over the blow.
#pragma once

#include <string>

#include "creatures/actions/CreatureAction.h"

namespace lf {

class CreatureAreaAttackAction : public CreatureAction {
 public:
  Range::Float attackRange;
  int attackType = 0;
  LayerMask targetsMask = 0;
  AreaAttack areaAttack;
  StatusEffectConfig effect;
  float damageMultiplier = 1.0f;
  float forcePushMultiplier = 1.0f;
  Range::Float cooldown;
  std::string hitEffect;  // an effect template shown at the sphere, may be empty

  void UpdateBehaviour(float deltaTime) override;
  void Configure(const ComponentConfig& config) override;

  void AreaHit();
};

}  // namespace lf
