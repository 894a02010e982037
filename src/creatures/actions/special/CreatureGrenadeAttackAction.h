// Lobbing a grenade: within reach the creature aims and throws at its hit event; where the grenade
// lands it leaves an area effect dealing `damageMultiplier` × the creature's damage in all.
#pragma once

#include <string>

#include "creatures/actions/CreatureAction.h"

namespace lf {

class CreatureGrenadeAttackAction : public CreatureAction {
 public:
  Range::Float attackRange;
  int attackType = 0;
  Weak<Node> firePoint;
  float minAimAngle = 10.0f;
  std::string grenadePrefab;     // a Grenade template
  std::string areaEffectPrefab;  // an AreaEffect template, may be empty
  float damageMultiplier = 1.0f;
  Range::Float cooldown;

  void UpdateBehaviour(float deltaTime) override;
  void Configure(const ComponentConfig& config) override;

 protected:
  void OnComplete() override;

 private:
  void Throw();
  void Land(const glm::vec3& point);
};

}  // namespace lf
