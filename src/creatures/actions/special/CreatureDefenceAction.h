// Raising a guard: for a drawn time the creature faces the hero with its block chance raised by
// `blockChance`; the exact previous chance comes back afterwards.
#pragma once

#include "creatures/actions/CreatureAction.h"

namespace lf {

class CreatureDefenceAction : public CreatureAction {
 public:
  Range::Float range;  // read but not consulted
  Range::Float time;   // the guard time, kept in the cooldown timer
  float blockChance = 0.0f;

  // Remembers the creature's block chance.
  void Init(CreatureController& controller) override;
  void UpdateBehaviour(float deltaTime) override;
  // The block chance restored and the guard lowered; the timer and the in-process flag are kept.
  void Release() override;
  void Configure(const ComponentConfig& config) override;

  float baseBlockChance() const { return baseBlockChance_; }

 protected:
  void OnPerform() override;
  void OnComplete() override;

 private:
  void LowerGuard();

  float baseBlockChance_ = 0.0f;
};

}  // namespace lf
