// Burrowing: the creature sinks at its cast event, surfaces `relocationDelay` seconds later where
// the hero stood, and strikes `attackDelay` seconds after that, wherever the hero is by then.
#pragma once

#include <string>

#include "creatures/actions/CreatureAction.h"

namespace lf {

class CreatureBurrowAttackAction : public CreatureAction {
 public:
  enum class State { None = 0, Burrow = 1, Unburrow = 2 };

  Range::Float attackRange;  // read but not consulted
  int attackType = 0;
  LayerMask targetsMask = 0;
  AttackSurface attackSurface;
  float relocationDelay = 2.0f;
  float attackDelay = 2.0f;
  float damageMultiplier = 1.0f;
  StatusEffectConfig effect;
  std::string burrowEffect;  // effect templates, may be empty
  std::string unburrowEffect;
  Range::Float cooldown;

  void UpdateBehaviour(float deltaTime) override;
  // The base release; a creature released under ground comes back up where it is, so that it is
  // never left invisible and untouchable for good.
  void Release() override;
  void Configure(const ComponentConfig& config) override;

  State state() const { return state_; }
  bool underground() const { return underground_; }

 protected:
  void OnPerform() override;
  void OnComplete() override;

 private:
  void Burrow();
  void Surface();
  void BurrowHit();

  State state_ = State::None;
  float stateTimer_ = 0.0f;
  bool underground_ = false;  // hidden, untargetable, movement released
};

}  // namespace lf
