// A creature rooted to the spot: for a drawn time it aims at the hero and strikes with its melee
// attack when the hero is near, else shoots when the hero is in range and in front of it.
#pragma once

#include <string>

#include "creatures/actions/CreatureAction.h"

namespace lf {

class CreatureStaticAttackAction : public CreatureAction {
 public:
  struct MeleeAttack {
    bool enable = false;
    float attackRange = 0.0f;
    int attackType = 0;
    LayerMask targetsMask = 0;
    AttackSurface attackSurface;
    std::string attackSurfaceNode;  // path from the template root; the action's node when empty
    float damageMultiplier = 1.0f;
    StatusEffectConfig effect;
  };
  struct RangeAttack {
    bool enable = false;
    Weak<Node> firePoint;
    std::string firePointPath;
    std::string mountPrefab;
    int attackType = 0;
    float minAimAngle = 0.0f;
    float attackRange = 0.0f;
    float damageMultiplier = 1.0f;
  };

  Range::Float cooldown;
  Range::Float attackTime;
  MeleeAttack meleeAttack;
  RangeAttack rangeAttack;

  // Resolves the nested node paths against the creature.
  void Init(CreatureController& controller) override;
  void UpdateBehaviour(float deltaTime) override;
  void Configure(const ComponentConfig& config) override;

 protected:
  void OnPerform() override;
  void OnComplete() override;
  void StaticMeleeHit();
  void StaticRangeHit();

 private:
  float attackTimer_ = 0.0f;
};

}  // namespace lf
