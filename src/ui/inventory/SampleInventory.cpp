// The sample backpack.
#include "ui/inventory/SampleInventory.h"

#include <algorithm>

#include "core/localization/Localizator.h"
#include "items/catalogue/ItemConfig.h"
#include "items/catalogue/ItemPreviewRenderer.h"
#include "items/catalogue/ItemTexts.h"
#include "items/catalogue/ItemsResources.h"

namespace lf {

namespace {
// Answers both the inventory and the stats provider interfaces from a fixed set of made-up cells
// held in memory. The cell vector keeps its length for the object's life, and an empty name marks
// a free cell; the calls that take an item index go through At, which gives null for a free or
// out-of-range one. Item facts are looked up in the catalogue by name on each call, so without a
// catalogue no cell yields info and nothing can be equipped.
constexpr int CELLS = 24;
}

SampleInventory::SampleInventory(Runtime& runtime, const ItemsResources* catalogue, ItemPreviewRenderer* renderer)
    : runtime_(&runtime), catalogue_(catalogue), renderer_(renderer), cells_(CELLS) {
  const Cell sample[] = {
      {"ItemSwordSteel", true, false, 0.8f, {2, 1, 0}, ItemQuality::Violet},
      {"ItemShieldIron", true, false, 0.45f, {0, 0, 1}, ItemQuality::Green},
      {"ItemHelmetIron", true, false, 1.0f, {}, ItemQuality::White},
      {"ItemArmorSteel", true, false, 0.15f, {0, 2, 2}, ItemQuality::Orange},
      {"ItemGreatSwordRunic", false, true, 1.0f, {3, 0, 0}, ItemQuality::Violet},
      {"ItemAxeSteel", false, false, 0.6f, {0, 1, 0}, ItemQuality::Green},
      {"ItemPotionMedium", false, false, 1.0f, {}, ItemQuality::White},
      {"ItemPotionSmall", false, true, 1.0f, {}, ItemQuality::White},
      {"ItemFoodCheese", false, false, 1.0f, {}, ItemQuality::White},
      {"ItemScrollPortal", false, false, 1.0f, {}, ItemQuality::White},
      {"ItemHelmetRunic", false, false, 0.3f, {1, 1, 1}, ItemQuality::Orange},
      {"ItemQuestAmber", false, false, 1.0f, {}, ItemQuality::White},
  };
  // The twelve entries fill the front and the other twelve cells stay empty. The copy has no
  // bounds check, so the list must not grow past CELLS.
  std::copy(std::begin(sample), std::end(sample), cells_.begin());
}

SampleInventory::Cell* SampleInventory::At(int index) {
  if (index < 0 || index >= static_cast<int>(cells_.size())) return nullptr;
  Cell& cell = cells_[static_cast<std::size_t>(index)];
  return cell.name.empty() ? nullptr : &cell;
}

std::optional<ItemInfo> SampleInventory::GetItemInfo(int itemIndex, TextureHandle texture) {
  const Cell* cell = At(itemIndex);
  const ItemConfig* item = cell && catalogue_ ? catalogue_->FindItemByName(cell->name) : nullptr;
  if (!item) return std::nullopt;
  if (renderer_) renderer_->Render(*item, texture);
  const TextLookup text = [this](std::string_view tag) { return Localizator::GetTextByTag(*runtime_, tag); };
  ItemInfo info;
  info.slot = itemIndex;
  info.name = cell->name;
  info.condition = cell->condition;
  info.recent = cell->recent;
  info.description = ItemDescription(*item, text);
  info.price = item->price;
  // For anything that is not equipment, the quality, stats and worn flag of the cell are ignored
  // and ItemInfo keeps its defaults.
  if (item->isEquipment()) {
    info.equipFlag = cell->worn ? EquipFlag::Equipped : EquipFlag::Unequipped;
    info.quality = cell->quality;
    info.stats = cell->stats;
    info.title = ItemFullTitle(*item, cell->quality, text);
    if (item->isWeapon()) info.weaponType = item->equipment->type;
  } else {
    info.title = ItemTitle(*item, text);
  }
  return info;
}

std::optional<ItemInfo> SampleInventory::GetItemInfoWithSelection(int itemIndex, TextureHandle texture) {
  std::optional<ItemInfo> info = GetItemInfo(itemIndex, texture);
  // The info was filled before the flag is cleared, so this caller still sees the item as recent
  // and the next read does not. At cannot give null here, because info exists only for an occupied
  // cell.
  if (info) At(itemIndex)->recent = false;
  return info;
}

void SampleInventory::EquipItem(int itemIndex) {
  Cell* cell = At(itemIndex);
  const ItemConfig* item = cell && catalogue_ ? catalogue_->FindItemByName(cell->name) : nullptr;
  if (!item || !item->isEquipment()) return;
  // One piece per equipment slot, as the hero wears them.
  for (Cell& other : cells_) {
    const ItemConfig* worn = other.worn && catalogue_ ? catalogue_->FindItemByName(other.name) : nullptr;
    if (worn && worn->isEquipment() && worn->equipment->slot == item->equipment->slot) other.worn = false;
  }
  cell->worn = true;
}

void SampleInventory::UnequipItem(int itemIndex) {
  if (Cell* cell = At(itemIndex)) cell->worn = false;
}

void SampleInventory::DropItem(int itemIndex) {
  // The cell is blanked, not erased, so the other items keep their indices and the count stays 24.
  if (Cell* cell = At(itemIndex)) *cell = Cell{};
}

HeroStats SampleInventory::GetHeroStats() const {
  HeroStats stats;
  stats.title = "";
  stats.level = 7;
  stats.expLeft = 340;
  // The base values plus fixed bonuses: at the start 6 + 2 = 8, 5 + 3 = 8 and 4 + 3 = 7. Only
  // these three follow UpdateBaseStats.
  stats.strength = base_[0] + 2;
  stats.dexterity = base_[1] + 3;
  stats.vitality = base_[2] + 3;
  stats.damage = 24.5f;
  stats.critDamage = 1.5f;
  stats.crit = 0.125f;
  stats.dodge = 0.15f;
  stats.health = {96.4f, 140.0f};
  stats.armor = 11.0f;
  stats.energy = {62.0f, 100.0f};
  return stats;
}

void SampleInventory::SortItems() {
  // Items keep their relative order and the gaps move to the end. Indices taken before the call
  // may now name another cell.
  std::stable_partition(cells_.begin(), cells_.end(), [](const Cell& cell) { return !cell.name.empty(); });
}

bool SampleInventory::GetStatsInfo(int index, int& points) const {
  if (index < 0 || index >= static_cast<int>(base_.size())) return false;
  points = base_[static_cast<std::size_t>(index)];
  return true;
}

void SampleInventory::UpdateBaseStats(std::span<const int> points) {
  // Entries beyond the three base stats are ignored. Adding {1, 0, 2} to {6, 5, 4} gives {7, 5, 6}
  // and takes the 3 free points to 0.
  for (std::size_t i = 0; i < points.size() && i < base_.size(); ++i) {
    base_[i] += points[i];
    points_ -= points[i];
  }
  points_ = std::max(0, points_);
}

}  // namespace lf
