/*
 * Computes the hero's combat values on demand from the save record, the item catalogue and the
 * experience table. Init must run first, since the other methods follow its pointers without
 * checking them. Weapon damage and armour are read from the worn slots on each call, whereas
 * attribute bonuses of worn items live in a running sum that AddStats, RemoveStats and
 * RecomputeEquipmentStats maintain. That sum has to be kept in step with the slots by the caller.
 */
#include "hero/stats/HeroStatsController.h"

#include <algorithm>

#include "items/catalogue/ItemsConfig.h"

namespace lf {

void HeroStatsController::Init(Data::Hero& hero, const ItemsConfig& catalogue, const HeroProgressSystem& progress) {
  hero_ = &hero;
  catalogue_ = &catalogue;
  progress_ = &progress;
  // Items already worn are not counted here; a loaded hero needs RecomputeEquipmentStats
  // afterwards.
  equipmentsStats_ = {};
}

Data::Stats HeroStatsController::totals() const { return BASE_STATS + hero_->stats() + equipmentsStats_; }

HeroStatsController::Derived HeroStatsController::Compute() const {
  Derived d;
  d.totals = totals();
  float weaponDamage = 0.0f;
  float wornArmor = 0.0f;
  bool weaponFound = false;
  // The worn pieces' numbers are those of their catalogue entries (the views copy them when put on).
  for (const Data::Hero::Slot& slot : hero_->equipments) {
    // A slot stores an index into the backpack cells, so a negative or out-of-range value is
    // skipped before it is used.
    if (slot.item < 0 || static_cast<std::size_t>(slot.item) >= hero_->inventory.items.size()) continue;
    const std::optional<Data::Item>& cell = hero_->inventory.items[static_cast<std::size_t>(slot.item)];
    if (Data::Inventory::IsFree(cell)) continue;
    const ItemConfig* item = catalogue_->GetItem(cell->name);
    if (!item || !item->equipment) continue;
    // The first weapon in slot order sets the damage; a second one adds nothing, while armour
    // pieces accumulate.
    if (item->kind == ItemKind::Weapon && !weaponFound) {
      weaponDamage = item->equipment->damage;
      weaponFound = true;
    } else if (item->kind == ItemKind::Armor) {
      wornArmor += item->equipment->armor;
    }
  }
  const float strength = static_cast<float>(d.totals.strength);
  const float dexterity = static_cast<float>(d.totals.dexterity);
  const float vitality = static_cast<float>(d.totals.vitality);
  // With totals of 10 each and nothing worn: damage 10, crit 0.05, critDamage 1.5, armour about
  // 3.33 and health 100.
  d.damage = strength + weaponDamage;
  d.crit = dexterity / 200.0f;
  d.critDamage = strength / 100.0f + 1.4f;
  d.dodge = dexterity / 300.0f;
  d.armor = vitality / 3.0f + wornArmor;
  d.health = 50.0f + 5.0f * vitality;
  // The index starts at 0, so the first entry is level 1; an empty table gives -1 and therefore
  // level 0.
  d.level = progress_->GetLevelIndex(hero_->exp) + 1;
  d.expLeft = progress_->GetExpLeft(hero_->exp);
  d.availablePoints = GetAvailablePoints();
  return d;
}

float HeroStatsController::damage() const { return Compute().damage; }
// These short getters repeat the formulas in Compute to avoid the pass over worn items, so a
// change to one must be made in both places.
float HeroStatsController::crit() const { return static_cast<float>(dexterity()) / 200.0f; }
float HeroStatsController::critDamage() const { return static_cast<float>(strength()) / 100.0f + 1.4f; }
float HeroStatsController::dodge() const { return static_cast<float>(dexterity()) / 300.0f; }
float HeroStatsController::armor() const { return Compute().armor; }
float HeroStatsController::health() const { return 50.0f + 5.0f * static_cast<float>(vitality()); }
int HeroStatsController::level() const { return progress_->GetLevelIndex(hero_->exp) + 1; }
int HeroStatsController::expLeft() const { return progress_->GetExpLeft(hero_->exp); }

void HeroStatsController::RecomputeEquipmentStats() {
  // Cleared first so that repeated calls, or earlier AddStats calls, do not count an item twice.
  equipmentsStats_ = {};
  for (const Data::Hero::Slot& slot : hero_->equipments) {
    if (slot.item < 0 || static_cast<std::size_t>(slot.item) >= hero_->inventory.items.size()) continue;
    const std::optional<Data::Item>& cell = hero_->inventory.items[static_cast<std::size_t>(slot.item)];
    if (Data::Inventory::IsFree(cell)) continue;
    const ItemConfig* item = catalogue_->GetItem(cell->name);
    if (!item) continue;
    if (std::optional<Data::Stats> stats = item->GetStats(cell->data)) equipmentsStats_ = equipmentsStats_ + *stats;
  }
}

int HeroStatsController::GetAvailablePoints() const {
  // Only baseStats is charged against the level's points; elixir bonuses cost nothing. Spending
  // more than the level grants gives 0, not a negative value.
  const int available = progress_->GetLevel(hero_->exp).pts - hero_->baseStats.points();
  return std::max(available, 0);
}

bool HeroStatsController::GetStatsInfo(int index, int& points) const {
  if (index < 0 || index > 2) return false;
  points = BASE_STATS[index] + hero_->stats()[index];
  return true;
}

void HeroStatsController::UpdateBaseStats(std::span<const int> points) {
  int available = GetAvailablePoints();
  std::array<int, 3> added{};
  for (std::size_t i = 0; i < 3 && i < points.size(); ++i) {
    const int wanted = std::max(points[i], 0);
    // With 5 points available, a request of 3, 4, 2 becomes 3, 2, 0, because each grant reduces
    // what the next attribute can take.
    added[i] = std::min(wanted, available);
    available -= added[i];
  }
  hero_->baseStats = hero_->baseStats + Data::Stats::FromArray(added);
}

// Nothing else needs refunding: available points are derived from baseStats, so clearing it frees
// the level's full allowance.
void HeroStatsController::ResetBaseStats() { hero_->baseStats = {}; }

void HeroStatsController::UpdateBonusStats(const Data::Stats& value) { hero_->bonusStats = hero_->bonusStats + value; }

}  // namespace lf
