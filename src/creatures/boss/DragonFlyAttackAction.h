// The dragon's flight attack: it takes off (a gust blows back a hero standing too near), hangs in
// the air out of reach and fires up to `attacksCount` shots, each after a drawn pause, while the
// hero stays within [attackRange.min, attackRange.max).
#pragma once

#include <string>

#include "creatures/actions/CreatureAction.h"

namespace lf {

class DragonFlyAttackAction : public CreatureAction {
 public:
  Range::Float attackRange;
  int attackType = 0;
  std::string windEffect;  // effect template, may be empty
  float windForce = 0.0f;
  Weak<Node> firePoint;
  std::string mountPrefab;
  float minAimAngle = 0.0f;
  std::string sound;
  Range::Float attackDelay;
  float attacksCount = 3.0f;
  float damageMultiplier = 1.0f;
  Range::Float cooldown;

  void UpdateBehaviour(float deltaTime) override;
  // The base release; a living dragon lands and can be struck again.
  void Release() override;
  void Configure(const ComponentConfig& config) override;

  int attackIndex() const { return static_cast<int>(attackIndex_); }
  float attackTimer() const { return attackTimer_; }

 protected:
  void OnPerform() override;
  void OnComplete() override;

 private:
  void Shot();
  void NextShot();
  void Land();

  float attackTimer_ = 0.0f;
  float attackIndex_ = 0.0f;
  bool shooting_ = false;  // a shot's animation is playing: no second one is started under it
};

}  // namespace lf
