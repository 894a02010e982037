// Potions, bandages, food and elixirs.
#include "supplies/SupplyKinds.h"

#include "core/localization/Localizator.h"
#include "hero/controller/HeroController.h"
#include "hero/controller/HeroView.h"
#include "items/catalogue/ItemConfig.h"
#include "items/catalogue/ItemTexts.h"
#include "platform/scene/Runtime.h"

namespace lf {

namespace {

// Applies potions, food, bandages and elixirs to the hero, taking the amounts from the item's
// supply values. Potions and food change the hero first and then show the item's description
// through one shared helper; a bandage hands the hero a timed effect, and the elixirs go straight
// to the hero's stats. Each use returns true, which tells the caller to empty the cell.
constexpr float MESSAGE_SIZE = 1.0f;

void ShowDescription(HeroController& hero, const ItemConfig& item, const glm::vec4& color) {
  HeroView* view = hero.view();
  // A hero without a view loses only the message: the callers have already restored health or
  // energy.
  if (!view) return;
  Runtime& runtime = hero.runtime();
  const TextLookup text = [&runtime](std::string_view tag) { return Localizator::GetTextByTag(runtime, tag); };
  view->ShowMessage(ItemDescription(item, text), color, MESSAGE_SIZE);
}

}  // namespace

bool HealthPotion::Use(HeroController& hero, const ItemConfig& item) {
  hero.RestoreHealth(item.supply.hitPoints);
  ShowDescription(hero, item, MESSAGE_COLOR);
  return true;
}

StatusEffectConfig Bandage::Effect(const ItemConfig& item, float maxHealth) {
  StatusEffectConfig effect;
  effect.type = StatusEffectType::Heal;
  effect.time = item.supply.time;
  effect.count = item.supply.count;
  // The amount per tick: a maxHealth of 200, a rate of 0.3 and 5 ticks give 200 * 0.3 / 5 = 12, so
  // 60 in all.
  effect.value = item.supply.count > 0 ? maxHealth * item.supply.hitPointsRate / static_cast<float>(item.supply.count) : 0.0f;
  return effect;
}

bool Bandage::Use(HeroController& hero, const ItemConfig& item) {
  // A bandage without ticks is a content error (the validator names it); it is used up unapplied.
  if (item.supply.count > 0) hero.AddEffect(Effect(item, hero.health()));
  return true;
}

bool Food::Use(HeroController& hero, const ItemConfig& item) {
  hero.RestoreEnergy(item.supply.energy);
  ShowDescription(hero, item, MESSAGE_COLOR);
  return true;
}

bool StatsElixir::Use(HeroController& hero, const ItemConfig& item) {
  hero.stats().UpdateBonusStats(item.supply.stats);
  return true;
}

bool OblivionElixir::Use(HeroController& hero, const ItemConfig&) {
  hero.stats().ResetBaseStats();
  return true;
}

}  // namespace lf
