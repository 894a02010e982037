// Summoning minions at the cast event on spawn points in a ring around the summoner, up to
// `count` alive at once. The cooldown only runs while the summoner is below full strength.
#pragma once

#include <string>
#include <vector>

#include "creatures/actions/CreatureAction.h"

namespace lf {

class UnitController;

class CreatureSummonAction : public CreatureAction {
 public:
  std::vector<std::string> creatures;  // creature templates
  int count = 0;                       // most minions alive at once
  Range::Float range;
  Range::Float cooldown;
  std::string sound;

  void Init(CreatureController& controller) override;
  // The minions are let go: their deaths no longer call back into this summoner.
  void ReleaseBindings() override;
  void Configure(const ComponentConfig& config) override;

  // The living minions, in the order they were summoned.
  std::vector<CreatureController*> minions() const;

 protected:
  // No templates: Complete at once; else the cast.
  void OnPerform() override;
  // Lowered only while fewer than `count` minions are alive.
  void CountDown(float deltaTime) override;

 private:
  struct Minion {
    Weak<CreatureController> creature;
    Subscription died;
  };

  void Summon();
  void OnMinionDied(UnitController& minion);
  std::size_t aliveCount() const;

  std::vector<Minion> minions_;
  std::vector<glm::vec3> spawnPoints_;
};

}  // namespace lf
