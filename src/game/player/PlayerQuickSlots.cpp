// Choosing the weakest potion and food for the quick slots.
#include "game/player/PlayerQuickSlots.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "hero/inventory/HeroInventoryController.h"
#include "items/catalogue/ItemConfig.h"

namespace lf {

namespace {

// The cell of the weakest item of a kind by `strength`, or nothing when the backpack has none.
// Among equal items the first cell wins (the choice between equals is free; this one is steady).
std::optional<int> Weakest(const HeroInventoryController& inventory, ItemKind kind,
                           const std::function<float(const ItemConfig&)>& strength) {
  std::vector<int> cells = inventory.FindItems(kind);
  if (cells.empty()) return std::nullopt;
  const auto value = [&](int cell) {
    const ItemConfig* item = inventory.GetItem(cell);
    return item ? strength(*item) : 0.0f;
  };
  std::stable_sort(cells.begin(), cells.end(), [&](int a, int b) { return value(a) < value(b); });
  return cells.front();
}

constexpr ItemKind SLOT_KINDS[PlayerQuickSlots::SLOT_COUNT] = {ItemKind::HealthPotion, ItemKind::Food};

}  // namespace

bool PlayerQuickSlots::Update(HeroInventoryController& inventory, const IconTarget& icon) {
  const bool potions = UpdateSlot(inventory, HEALTH_SLOT,
                                  Weakest(inventory, ItemKind::HealthPotion, [](const ItemConfig& i) { return i.supply.hitPoints; }), icon);
  const bool food = UpdateSlot(inventory, FOOD_SLOT,
                               Weakest(inventory, ItemKind::Food, [](const ItemConfig& i) { return i.supply.energy; }), icon);
  const bool counts = Count(inventory);
  return potions || food || counts;
}

bool PlayerQuickSlots::Count(const HeroInventoryController& inventory) {
  bool changed = false;
  for (int slot = 0; slot < SLOT_COUNT; ++slot) {
    const int count = static_cast<int>(inventory.FindItems(SLOT_KINDS[slot]).size());
    changed |= counts_[static_cast<std::size_t>(slot)] != count;
    counts_[static_cast<std::size_t>(slot)] = count;
  }
  return changed;
}

bool PlayerQuickSlots::UpdateSlot(HeroInventoryController& inventory, int slot, std::optional<int> itemIndex,
                                  const IconTarget& icon) {
  if (!itemIndex) {
    const bool changed = map_.erase(slot) > 0 || enabled_[slot];
    enabled_[slot] = false;
    return changed;
  }
  return Equip(inventory, slot, *itemIndex, icon);
}

bool PlayerQuickSlots::Equip(HeroInventoryController& inventory, int slot, int itemIndex, const IconTarget& icon) {
  const auto held = map_.find(slot);
  const Data::Item* record = inventory.GetItemData(itemIndex);
  // The same cell holding the same item: nothing changed. (A cell emptied and filled again with
  // another item is described anew.)
  if (held != map_.end() && held->second.slot == itemIndex && record && held->second.name == record->name) {
    return false;
  }
  std::optional<ItemInfo> info = inventory.GetItemInfo(itemIndex, icon ? icon(slot) : TextureHandle{});
  if (!info) {
    const bool changed = enabled_[slot];
    enabled_[slot] = false;
    return changed;
  }
  map_[slot] = *info;
  enabled_[slot] = true;
  return true;
}

bool PlayerQuickSlots::Use(HeroInventoryController& inventory, int index) const {
  const auto held = map_.find(index);
  if (held == map_.end()) return false;
  return inventory.UseItem(held->second.slot);
}

}  // namespace lf
