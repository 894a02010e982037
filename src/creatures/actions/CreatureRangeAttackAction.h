// Holding a distance and shooting: a creature too near or too far walks to a firing point on its
// side of the hero (at most once per relocation cooldown); otherwise it aims and shoots one
// projectile along its fire point's forward when the hero is within attackRange.max.
#pragma once

#include <string>

#include "creatures/actions/CreatureAction.h"

namespace lf {

class CreatureRangeAttackAction : public CreatureAction {
 public:
  Range::Float attackRange;
  int attackType = 0;
  Weak<Node> firePoint;
  std::string mountPrefab;  // the projectile template
  float minAimAngle = 0.0f;
  Range::Float relocationCooldown;
  std::string sound;
  float damageMultiplier = 1.0f;
  Range::Float cooldown;

  void UpdateBehaviour(float deltaTime) override;
  void Configure(const ComponentConfig& config) override;

  const glm::vec3& attackPoint() const { return attackPoint_; }
  float relocationTimer() const { return relocationTimer_; }

 protected:
  // timer is lowered while above 0; relocationTimer too, but only while not in process.
  void CountDown(float deltaTime) override;
  void RangedHit();

 private:
  glm::vec3 attackPoint_{0.0f};
  float relocationTimer_ = 0.0f;
};

}  // namespace lf
