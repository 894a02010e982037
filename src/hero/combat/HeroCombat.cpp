/*
 * Runs the hero's fighting in both directions. Attack only turns the hero and starts the view's
 * animation; the view's events then come back through the handlers set up in Init, which lunge,
 * show the swing and strike through HeroAttackLogic. Incoming blows pass dodge, shield and armour
 * in that order, and the first two end the chain when they succeed. Wear on weapon, shield and
 * armour goes through WearSlot, which may break the piece, so views and lists of worn gear can
 * change during a call.
 */
#include "hero/combat/HeroCombat.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "hero/controller/EquipmentViews.h"
#include "hero/controller/HeroController.h"
#include "hero/controller/HeroView.h"
#include "level/rooms/Room.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "presentation/effects/Effect.h"
#include "units/movement/Movement.h"
#include "units/status/StatusEffectsController.h"

namespace lf {
namespace {

constexpr glm::vec3 UP{0.0f, 1.0f, 0.0f};

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The swing effect of blow `index`: the worn weapon's entry; a worn weapon whose list lacks it
// borrows the bare hands' entry of that index (else their first); the bare hands use their first.
const std::string* SwingEffect(const WeaponView* weapon, const WeaponView& hands, int index) {
  // An index outside the list and an empty name both count as a missing entry.
  const auto entry = [](const std::vector<std::string>& list, int i) -> const std::string* {
    return i >= 0 && i < static_cast<int>(list.size()) && !list[static_cast<std::size_t>(i)].empty()
               ? &list[static_cast<std::size_t>(i)]
               : nullptr;
  };
  // For a worn weapon with two effects, blow 2 takes the hands' entry 2, and their entry 0 if that
  // is missing too.
  if (weapon) {
    if (const std::string* own = entry(weapon->attackEffects, index)) return own;
    if (const std::string* borrowed = entry(hands.attackEffects, index)) return borrowed;
  }
  return entry(hands.attackEffects, 0);
}

}  // namespace

// The old subscriptions are dropped before the view is checked, so a repeated Init neither doubles
// the handlers nor keeps those of an earlier view. The handlers capture `this` and use hero_
// unchecked, so hero_ is set first and this object must stay at its address while they are
// subscribed.
void HeroCombat::Init(HeroController& hero) {
  hero_ = &hero;
  attackLogic_.hero = &hero;
  attackState_ = {};
  attackApply_ = {};
  hit_ = {};
  HeroView* view = hero.view();
  if (!view) return;
  attackState_ = view->onAttackState.Subscribe([this](UnitView&, bool value) { OnAttackState(value); });
  attackApply_ = view->onAttackApply.Subscribe([this](UnitView&, int index) { OnAttackApply(index); });
  hit_ = view->onHit.Subscribe([this](UnitView&) { OnHit(); });
}

// ---- giving blows -----------------------------------------------------------------------

void HeroCombat::Attack() {
  if (!hero_ || !hero_->alive() || hero_->stunned()) return;
  HeroView* view = hero_->view();
  if (view && (view->isHitting() || view->isPickingUp() || view->isUsingSkill())) return;
  hero_->Stop();
  if (hero_->autoTargeting) {
    // Without a target in range the hero keeps its facing and still attacks.
    if (UnitController* target = FindOptimalTarget(hero_->meleeAttackRange)) hero_->Look(target->position());
  }
  if (view) view->Attack(true);
}

UnitController* HeroCombat::FindOptimalTarget(float range) const {
  if (!hero_) return nullptr;
  const auto* room = dynamic_cast<const Room*>(hero_->location());
  if (!room) return nullptr;
  const glm::vec3 here = hero_->position();
  const glm::vec3 forward = hero_->forward();
  UnitController* best = nullptr;
  // The score is the cosine of the angle to the creature, given a forward of unit length: 1
  // straight ahead, about 0.71 at 45°, 0 at the side. Distance does not count once a creature is
  // in range. One exactly behind scores -1 and is not picked, but one a little off that line can
  // be when nothing better is there.
  float bestScore = -1.0f;  // the first candidate must score above it
  for (UnitController* creature : room->GetCreatures()) {
    if (!creature->targetable()) continue;
    const glm::vec3 to = creature->position() - here;
    const float squared = glm::dot(to, to);
    // Written as a negated test so that a distance that is not a number is skipped as well.
    if (!(squared < range * range)) continue;  // strictly within range
    // A creature on the hero's own spot has no direction; the 0 avoids a division by zero and
    // ranks it like one at the side.
    const float score = squared > 0.0f ? glm::dot(forward, to / std::sqrt(squared)) : 0.0f;
    if (score > bestScore) {
      best = creature;
      bestScore = score;
    }
  }
  return best;
}

// The start needs a living hero, but the end stops the movement even when the hero died in the
// middle of the attack.
void HeroCombat::OnAttackState(bool value) {
  if (value) {
    if (hero_->alive()) {
      if (HeroView* view = hero_->view()) view->SetRunning(false);
    }
  } else if (Movement* movement = hero_->movement()) {
    movement->Stop();  // the lunge ends with the attack
  }
}

void HeroCombat::OnAttackApply(int index) {
  if (!hero_->alive()) return;
  const WeaponView* weapon = hero_->weapon();
  const WeaponView& hands = hero_->defaultWeapon;
  const AttackSurface& surface = weapon ? weapon->attackSurface : hands.attackSurface;
  if (const std::string* effect = SwingEffect(weapon, hands, index)) {
    Effect::Instantiate(hero_->runtime(), *effect, surface.center(), surface.orientation());
  }
  Movement* movement = hero_->movement();
  if (!movement) return;
  const glm::vec3 direction = movement->direction();
  // A hero without a direction does not lunge; normalizing a zero vector would give a target that
  // is not a number.
  if (Movement::IsZero(direction)) return;
  movement->MoveTo(hero_->position() + glm::normalize(direction) * hero_->attackDashRange);
}

void HeroCombat::OnHit() {
  if (!hero_->alive()) return;
  const glm::vec3 point = hero_->position();
  if (const WeaponView* weapon = hero_->weapon()) {
    // The slot number is taken before the blows land, so the wear step reads nothing from the
    // weapon view afterwards.
    const int slot = weapon->slot;
    if (attackLogic_.Hit(*weapon, hero_->targetsMask, point)) {
      WearSlot(slot);  // once per swing, however many it struck
      return;
    }
  }
  // Bare hands, or a worn weapon that met nothing: the hands' box with the hands' damage; no wear.
  attackLogic_.Hit(hero_->defaultWeapon, hero_->targetsMask, point);
}

// ---- taking blows -----------------------------------------------------------------------

void HeroCombat::Hit(const Damage& damage) {
  HeroController& hero = *hero_;
  if (!hero.alive()) return;
  // Tested before the dodge roll, so a refused blow uses up no random draw and wears nothing.
  if (!std::isfinite(damage.value) || !std::isfinite(damage.force) || !Finite(damage.point)) {
    Log::Info("Blow of a value, point or force that is not a number ignored by " + hero.node().name());
    return;
  }
  if (!hero.stats().initialized()) {
    hero.ReceiveBlow(damage);  // no catalogue: no stats, no gear
    return;
  }
  Random& random = hero.runtime().random();
  if (random.Value() < hero.stats().dodge()) {
    if (HeroView* view = hero.view()) view->Dodge(hero.Text(DODGE_TAG));
    return;
  }
  if (const ShieldView* shield = hero.shield()) {
    // The second draw happens only with a shield and after a failed dodge. With dodge 0.2 and
    // block 0.5, 20% of blows are dodged, 0.8 × 0.5 = 40% blocked, and 40% go on to the armour.
    if (random.Value() < shield->block) {
      // This step may break the shield, so `shield` is not read after it.
      WearSlot(shield->slot);
      hero.ReceiveBlow(damage, 0.0f, true);  // pushed by length 1, "block", the trigger "Block"
      return;
    }
  }
  const float absorbed = GetArmorAbsorbDamage(damage.value);
  Damage felt = damage;
  // ReceiveBlow gets the full value with the critical mark removed; the armour's result travels
  // separately as `absorbed`.
  felt.critical = false;
  hero.ReceiveBlow(felt, absorbed, false);
}

void HeroCombat::Hit(float damage) {
  HeroController& hero = *hero_;
  if (!hero.alive()) return;
  if (!std::isfinite(damage)) {
    Log::Info("Blow of a value that is not a number ignored by " + hero.node().name());
    return;
  }
  // A negative value counts as 0, so this path cannot heal. Death is tested right after, at an
  // injury of 1 or more, and skips the hit reaction and the health update.
  hero.AddInjury(std::max(damage, 0.0f));
  if (hero.injury() >= 1.0f) {
    hero.Die();
    return;
  }
  if (HeroView* view = hero.view()) view->Hit(damage, UP, false);
  hero.OnHealthUpdated();
}

void HeroCombat::AddEffect(const StatusEffectConfig& effect) {
  HeroController& hero = *hero_;
  if (effect.type == StatusEffectType::None || !hero.equipmentReady() || !hero.alive()) return;
  StatusEffectsController* effects = hero.effects_.Get();
  if (!effects) return;
  // The effect is added before the view is looked up, so it applies to a hero without a view too;
  // only the announcement is lost.
  effects->AddEffect(effect);
  HeroView* view = hero.view();
  if (!view) return;
  if (effect.type == StatusEffectType::Stun) view->ApplyEffect(effect.type, hero.Text(STUNNED_TAG));
  if (effect.type == StatusEffectType::Poison) view->ApplyEffect(effect.type, hero.Text(POISONED_TAG));
}

// Despite the name, the result shrinks as armour grows: a blow of 20 gives 20 with armour 0 and
// 400 / 40 = 10 with armour 20. A blow of 2 against armour 18 gives 0.2, raised to 1.
float HeroCombat::GetArmorAbsorbDamage(float damage) {
  if (!(damage > 0.0f)) return 0.0f;
  // Each piece wears once; a piece that breaks leaves the list (and the armour) before it is counted.
  const std::vector<int> worn = hero_->armors();
  // Walks a copy of the slot list, because WearSlot can shorten the hero's own list. The armour
  // value is read only after all pieces have worn.
  for (int slot : worn) WearSlot(slot);
  const float armor = hero_->stats().armor();
  return std::max(damage * damage / (armor + damage), 1.0f);
}

bool HeroCombat::WearSlot(int slotIndex) {
  HeroController& hero = *hero_;
  const int cell = hero.SlotCell(slotIndex);
  // An empty slot gives false just as a broken piece does, so false alone does not tell that
  // something broke.
  if (cell < 0 || !hero.equipmentReady()) return false;
  const int type = static_cast<int>(hero.equipmentSlots[static_cast<std::size_t>(slotIndex)].type);
  if (!hero.inventory().Wear(cell)) return false;  // broke: out of the backpack, the slot emptied
  if (const Data::Item* record = hero.inventory().GetItemData(cell)) {
    hero.onEquipmentConditionChanged.Raise(type, record->condition);
  }
  return true;
}

}  // namespace lf
