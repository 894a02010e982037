// A fighter of the development arena: a unit of primitives that walks to the nearest enemy and
// attacks it in one of five ways (a sword box, a slam sphere, arrows, homing missiles, grenades),
// receives blows the way every unit does (block roll, injury, push, status effect, view), takes
// poison, and on death plays its "Dead" state and sinks into the ground before it is removed.
#pragma once

#include <string>

#include "platform/physics/LayerMask.h"
#include "platform/scene/Weak.h"
#include "units/combat/AreaAttack.h"
#include "units/combat/AttackSurface.h"
#include "units/combat/UnitController.h"

namespace lf {

class ArenaController;
class ComponentRegistry;
class CorpseAnimation;
class Movement;
class StatusEffectsController;
class UnitView;

enum class ArenaAttack { Sword, Slam, Arrow, Missile, Grenade };

class ArenaUnitController : public UnitController {
 public:
  // Raised for every blow that reaches the unit while it is alive (blocked ones too).
  Event<ArenaUnitController&, const Damage&> onStruck;

  float maxHealth = 40.0f;
  float blockChance = 0.1f;
  float criticalChance = 0.15f;
  ArenaAttack attack = ArenaAttack::Sword;
  float damage = 6.0f;
  float force = 1.0f;
  float attackRange = 1.6f;
  float attackCooldown = 1.2f;
  StatusEffectConfig blowEffect;  // carried by sword and slam blows
  AttackSurface attackSurface;    // the sword's reach
  AreaAttack areaAttack;          // the slam's sphere
  std::string projectile;         // the Arrow, Missile or Grenade template
  std::string impact;             // what a grenade leaves where it lands (an AreaEffect template)
  float corpseDelay = 1.2f;       // seconds of the death animation before the corpse sinks

  float health() const override { return maxHealth; }
  int team() const { return team_; }
  // Joins a team: the unit's layer (8 + team), its enemies' layer, and the team colour on the
  // nodes named "Torso", "Sleeve" and "Tabard".
  void SetTeam(int team);
  LayerMask enemies() const;
  // Zones aim at the arena's champion only (as they aim at the hero in the dungeon).
  bool champion = false;

  void Hit(float damage) override;
  void Hit(const Damage& damage) override;
  void AddEffect(const StatusEffectConfig& effect) override;
  void Stun(bool value) override;
  void Die() override;
  void Release() override;

  UnitView* view() const;
  Movement* movement() const;
  StatusEffectsController* effects() const;
  ArenaUnitController* target() const { return target_.Get(); }
  // The arena that spawned the fighter: its targets come from the arena's unit list (a fighter
  // without one looks through the scene).
  void SetArena(ArenaController* arena);

  void Configure(const ComponentConfig& config) override;

 protected:
  void Start() override;
  void Update(float deltaTime) override;

 private:
  void FindTarget();
  void ApplyAttack();
  void Shoot(ArenaUnitController& target);
  glm::vec3 hand() const;

  int team_ = 0;
  Weak<StatusEffectsController> effects_;
  Weak<CorpseAnimation> corpse_;
  Weak<ArenaUnitController> target_;
  Weak<ArenaController> arena_;
  float retarget_ = 0.0f;
  float cooldown_ = 0.5f;
  float corpseTimer_ = -1.0f;
  bool running_ = false;
  Subscription onHit_;
};

}  // namespace lf
