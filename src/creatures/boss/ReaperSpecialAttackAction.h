// The reaper's missile ring: at its cast event the reaper vanishes and `missilesCount` homing
// missiles appear evenly on a ring of radius `spawnRange` around it (starting at a random angle),
// setting off one after another; each leaves a blast where it ends. The reaper comes back when the
// last one has ended, when the hero dies, or when the action is released.
#pragma once

#include <string>
#include <vector>

#include "creatures/actions/CreatureAction.h"

namespace lf {

class HeroController;
class Missile;

class ReaperSpecialAttackAction : public CreatureAction {
 public:
  float spawnRange = 0.0f;
  Range::Float launchDelay;
  std::string missilePrefab;  // a Missile template
  std::string effectPrefab;   // an AreaEffect template (required)
  float damageMultiplier = 1.0f;
  int missilesCount = 0;
  Range::Float cooldown;
  std::string sound;

  // The base Init; the hero's death is watched (until the reaper is released or gone).
  void Init(CreatureController& controller) override;
  // The base release; every flying missile removed; the reaper visible and targetable again.
  void Release() override;
  // The base, and the hero is watched afresh at the next performance.
  void ReleaseBindings() override;
  void Configure(const ComponentConfig& config) override;

  // The missiles still flying, in the order they were placed.
  std::vector<Missile*> missiles() const;

 protected:
  void OnPerform() override;
  void OnComplete() override;

 private:
  void WatchHero();
  void Launch();
  void OnMissileEnd(Missile& missile);
  void OnHeroDied();
  void RemoveMissiles();
  void Reappear();

  std::vector<Weak<Missile>> missiles_;
  Weak<HeroController> watched_;
};

}  // namespace lf
