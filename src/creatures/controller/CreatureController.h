// One creature of a dungeon room: the unit that owns its stats record (EnemyConfig), movement,
// behaviour, view and health bar, and decides how it takes a blow, blocks, dies and drops loot. It
// decides nothing itself: its behaviour runs actions that drive it through Move, Aim, Stop, Defend,
// Show and targetable, and read immobilize, room and GetDamage.
//
// Creation order (CreatureSpawn does it): a copy of the template, the creator's own subscriptions,
// room.AddCreature, then Init(room, withEffect).
#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "creatures/controller/EnemyConfig.h"
#include "platform/events/Event.h"
#include "platform/scene/Weak.h"
#include "units/combat/UnitController.h"

namespace lf {

class ColliderComponent;
class CreatureBehaviour;
class CreatureHealthBar;
class CreatureView;
class HeroController;
class Movement;
class Room;
class StatusEffectsController;
class UnitAnimation;

class CreatureController : public UnitController {
 public:
  // At the very start of every Hit, with the blow, alive or not, blocked or not.
  Event<CreatureController&, const Damage&> onHit;

  // Configuration.
  float blockChance = 0.0f;     // 0..1; the defence action raises it for a while
  std::string healthBarPrefab;  // a CreatureHealthBar template, may be empty
  glm::vec3 healthBarOffset{0.0f, 2.2f, 0.0f};
  std::string configId;         // the EnemyConfig's id in the catalogue

  // Parts found on the creature's node when it awakes (or set by code before Init).
  Weak<CreatureView> view;
  Weak<CreatureBehaviour> behaviour;
  Weak<Movement> movement;
  Weak<StatusEffectsController> effectsController;
  Weak<UnitAnimation> corpseAnimaiton;
  Weak<ColliderComponent> creatureCollider;

  // The stats of the kind. Always set: a creature whose id the catalogue lacks (a content error,
  // reported when the template is built) gets a harmless record of health 1 and no damage.
  const EnemyConfig& config() const { return *config_; }
  void SetConfig(std::shared_ptr<const EnemyConfig> config);

  void Init(Room& room, bool withEffect);

  Room* room() const { return room_.Get(); }
  // The room's hero, or nothing.
  HeroController* hero() const;

  float health() const override;
  bool targetable() const override;
  void SetTargetable(bool value) override;
  // Not alive, or the view plays an attack, a hit reaction or an emotion.
  bool immobilize() const;
  // The localised "<id>.title".
  std::string title() const;

  void Aim(const glm::vec3& point);
  void Move(const glm::vec3& point);
  void Stop();
  void Defend(const glm::vec3& point);
  void Show(bool value);
  float GetDamage(float multiplier) const;
  CreatureHealthBar* healthBar() const { return healthBar_.Get(); }

  using UnitController::Hit;
  void Hit(const Damage& damage) override;
  // The base healing (the bar shows the new rate), then the healing effect.
  void RestoreHealth(float value) override;
  void Die() override;
  // Movement and behaviour released (which ends what its actions bound to others), the collider off.
  void Release() override;
  // A living creature is released first, so nothing it started goes on.
  void Remove() override;

  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  void Update(float deltaTime) override;
  // The bar shows every change of health the creature survives.
  void OnHealthUpdated() override;

 private:
  void DropLoot();
  void RemoveHealthBar();

  std::shared_ptr<const EnemyConfig> config_;
  Weak<Room> room_;
  Weak<CreatureHealthBar> healthBar_;
  mutable Weak<Node> heroNode_;
  mutable Weak<HeroController> hero_;
  bool dead_ = false;
};

}  // namespace lf
