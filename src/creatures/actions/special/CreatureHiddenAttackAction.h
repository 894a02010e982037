// Vanishing and striking from behind: hidden from the cast event, the creature creeps to a point
// behind the hero until its hide time is over, then shows itself and strikes if the hero is near.
#pragma once

#include "creatures/actions/CreatureAction.h"

namespace lf {

class CreatureHiddenAttackAction : public CreatureAction {
 public:
  Range::Float attackRange;  // min: how far behind the hero it creeps; max: its reach
  int attackType = 0;
  LayerMask targetsMask = 0;
  AttackSurface attackSurface;
  StatusEffectConfig effect;
  float damageMultiplier = 1.0f;
  Range::Float hideTime;
  Range::Float cooldown;

  void UpdateBehaviour(float deltaTime) override;
  // The base release, then visible and targetable again.
  void Release() override;
  void Configure(const ComponentConfig& config) override;

  bool pursue() const { return pursue_; }
  float hideTimer() const { return hideTimer_; }

 protected:
  void OnPerform() override;
  void OnComplete() override;

 private:
  // At the cast event; a creature that has already shown itself (its hide time ran out before the
  // cast event came) does not vanish again.
  void Hide();
  void Reveal();

  float hideTimer_ = 0.0f;
  bool pursue_ = false;
  bool revealed_ = false;
};

}  // namespace lf
