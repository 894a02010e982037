// A star of projectiles: once the hero is within attackRange the creature aims and launches
// projectilesCount copies from its fire point, 360 / count degrees apart starting at its facing.
#pragma once

#include <string>

#include "creatures/actions/CreatureAction.h"

namespace lf {

class CreatureRoundShotAction : public CreatureAction {
 public:
  int attackType = 0;
  float attackRange = 5.0f;
  Weak<Node> firePoint;
  int projectilesCount = 3;
  std::string projectilePrefab;
  std::string sound;
  float damageMultiplier = 1.0f;
  Range::Float cooldown;

  void UpdateBehaviour(float deltaTime) override;
  void Configure(const ComponentConfig& config) override;

  // Launches the star now (the attack's hit event).
  void RoundShotHit();
};

}  // namespace lf
