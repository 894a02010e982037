// A dash: up to `pointsCount` straight runs at high speed through the hero's position, striking
// whatever the attack surface touches at most once per `hitCooldown`.
#pragma once

#include <string>

#include "creatures/actions/CreatureAction.h"

namespace lf {

class CreatureDashAttackAction : public CreatureAction {
 public:
  Range::Float range{4.0f, 8.0f};  // min: the shortest run accepted; max: the length of a run
  int pointsCount = 3;
  LayerMask targetsMask = 0;
  AttackSurface attackSurface;
  std::string sound;
  float pushinForce = 1.0f;
  float hitCooldown = 1.0f;
  Range::Float speedRange;
  float speed = 5.0f;
  float damageMultiplier = 1.0f;
  Range::Float cooldown;

  // Runs on (not gated by immobilize) while the hero is alive: re-aims at the run's end, starts
  // the next run on arrival, and strikes.
  void UpdateBehaviour(float deltaTime) override;
  void Configure(const ComponentConfig& config) override;

  const glm::vec3& destination() const { return destination_; }
  int count() const { return count_; }

 protected:
  // The dash speed, then the first run (none possible: Complete). A configuration without runs
  // (pointsCount <= 0) is logged and completes at once, restoring the speed.
  void OnPerform() override;
  // The speed restored; the cooldown drawn.
  void OnComplete() override;

  // The run from the creature toward the hero, range.max long, cut where the walkable surface
  // ends; accepted when it is at least minDistance long (an uncut run always is).
  bool FindDestinationPoint(glm::vec3& point, float minDistance) const;

 private:
  void Strike();
  void NextRun();

  int count_ = 0;
  glm::vec3 destination_{0.0f};
  float defaultSpeed_ = 0.0f;
  float hitTimer_ = 0.0f;
};

}  // namespace lf
