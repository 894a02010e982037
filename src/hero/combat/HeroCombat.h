// The hero's side of a fight: a press of the attack button becomes a chain of blows aimed at the
// best creature in front; the animation's moments swing, lunge and strike; blows against the hero
// are dodged, blocked by the shield or softened by armour, and wear the gear down. Owned by the
// HeroController, which forwards its combat entry points here.
#pragma once

#include <glm/vec3.hpp>

#include "hero/combat/HeroAttackLogic.h"
#include "platform/events/Event.h"
#include "units/combat/Damage.h"

namespace lf {

class HeroController;
class UnitController;

class HeroCombat {
 public:
  static constexpr const char* DODGE_TAG = "dodge";
  static constexpr const char* STUNNED_TAG = "stunned";
  static constexpr const char* POISONED_TAG = "poisoned";

  // Subscribes to the hero view's attack state, attack-apply and hit events.
  void Init(HeroController& hero);

  // The attack button. Refused while a hit reaction, a pick-up or a skill plays, or while stunned
  // (a press during an attack chains the next blow). Stops, turns toward the best creature within
  // meleeAttackRange when autoTargeting is on, then asks the view for a combo attack.
  void Attack();
  // The room's creature in front that scores best (dot product of the hero's forward with the unit
  // direction to it), among the targetable ones strictly within `range`; ties keep the earlier.
  // Nothing outside a dungeon room.
  UnitController* FindOptimalTarget(float range) const;

  // A blow against the hero: dodge roll, then the shield's block roll, then armour; see docs/hero.md.
  void Hit(const Damage& damage);
  // Poison: health only, no dodge, block, armour or wear.
  void Hit(float damage);
  // Adds the effect (not None) and announces a stun or a poisoning.
  void AddEffect(const StatusEffectConfig& effect);
  // Wears every worn armour piece one step (a piece that breaks is gone and not counted) and gives
  // max(d² / (armour + d), 1); 0, and no wear, for d ≤ 0.
  float GetArmorAbsorbDamage(float damage);
  // One wear step on the piece worn in that slot: it breaks at condition 1 (out of the backpack,
  // slot emptied), else onEquipmentConditionChanged. True while it holds.
  bool WearSlot(int slotIndex);

  const HeroAttackLogic& attackLogic() const { return attackLogic_; }

 private:
  void OnAttackState(bool value);
  void OnAttackApply(int index);
  void OnHit();

  HeroController* hero_ = nullptr;
  HeroAttackLogic attackLogic_;
  Subscription attackState_;
  Subscription attackApply_;
  Subscription hit_;
};

}  // namespace lf
