// A creature that shoots from fixed spots and moves between them by vanishing (at its cast event)
// and reappearing at a spawn point at the right distance from the hero.
#pragma once

#include <string>

#include "creatures/actions/CreatureAction.h"

namespace lf {

class CreatureStaticRangeAttackAction : public CreatureAction {
 public:
  enum class State { None = 0, Hidden = 1, Appear = 2 };

  Range::Float attackRange;
  int attackType = 0;
  Weak<Node> firePoint;
  std::string mountPrefab;
  float minAimAngle = 0.0f;
  Range::Float relocationCooldown;
  std::string appearEffect;     // effect templates, may be empty
  std::string disappearEffect;
  float relocationDelay = 0.0f;
  float appearDelat = 0.0f;
  float damageMultiplier = 1.0f;
  Range::Float cooldown;

  void UpdateBehaviour(float deltaTime) override;
  // The base release, then the creature shown again.
  void Release() override;
  void Configure(const ComponentConfig& config) override;

  State state() const { return state_; }
  const glm::vec3& attackPoint() const { return attackPoint_; }

 protected:
  void OnPerform() override;
  // At the cast event, only while in process: hidden, movement released, not targetable.
  void Hide();
  void StaticRangeHit();

 private:
  void UpdateNone();

  glm::vec3 attackPoint_{0.0f};
  float relocationTimer_ = 0.0f;
  State state_ = State::None;
  float stateTimer_ = 0.0f;
};

}  // namespace lf
