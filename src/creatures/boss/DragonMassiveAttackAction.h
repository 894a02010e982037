// The dragon's rain of fire: airborne and out of reach for `attackTime` seconds, it drops
// `intensity` projectiles a second from its cast event on, each falling from `spawnVector` above
// a point near the hero (or on the hero).
#pragma once

#include <string>
#include <vector>

#include "creatures/actions/CreatureAction.h"

namespace lf {

class DragonMassiveAttackAction : public CreatureAction {
 public:
  glm::vec3 spawnVector{0.0f, 8.0f, 0.0f};
  std::string mountPrefab;
  float attackRange = 0.0f;
  float attackTime = 10.0f;
  float intensity = 1.0f;
  float damageMultiplier = 1.0f;
  Range::Float cooldown;

  // The base Init; the room's spawn points are taken.
  void Init(CreatureController& controller) override;
  // Runs on (not gated by immobilize) while the hero is alive.
  void UpdateBehaviour(float deltaTime) override;
  // The base release; a living dragon lands and can be struck again.
  void Release() override;
  void Configure(const ComponentConfig& config) override;

  float attackTimer() const { return attackTimer_; }
  float spawnTimer() const { return spawnTimer_; }

 protected:
  void OnPerform() override;
  void OnComplete() override;

  // The hero's position with a chance of 0.2, else a random spawn point within attackRange of
  // the hero (the hero's position when none is that near).
  glm::vec3 TargetPoint();

 private:
  void Drop();
  void Land();

  std::vector<glm::vec3> spawnPoints_;
  std::vector<glm::vec3> firePoints_;
  float attackTimer_ = 0.0f;
  float spawnTimer_ = 0.0f;
};

}  // namespace lf
