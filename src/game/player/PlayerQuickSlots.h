// The two quick slots kept filled from the backpack: slot 0 offers the weakest health potion,
// slot 1 the weakest food, so the stronger ones are kept for later.
#pragma once

#include <map>
#include <optional>

#include "hero/inventory/ItemInfo.h"

namespace lf {

class HeroInventoryController;

class PlayerQuickSlots {
 public:
  static constexpr int HEALTH_SLOT = 0;
  static constexpr int FOOD_SLOT = 1;
  static constexpr int SLOT_COUNT = 2;

  // Fills both slots anew from the backpack. A slot whose kind is gone is dropped; one whose item
  // cannot be described keeps what it had but is disabled. Answers whether anything changed.
  bool Update(HeroInventoryController& inventory);
  // Uses the item slot `index` offers; false when the slot is empty (else what UseItem answers).
  bool Use(HeroInventoryController& inventory, int index) const;

  const std::map<int, ItemInfo>& map() const { return map_; }
  bool enabled(int slot) const { return slot >= 0 && slot < SLOT_COUNT && enabled_[slot]; }

 private:
  bool UpdateSlot(HeroInventoryController& inventory, int slot, std::optional<int> itemIndex);
  bool Equip(HeroInventoryController& inventory, int slot, int itemIndex);

  std::map<int, ItemInfo> map_;
  bool enabled_[SLOT_COUNT] = {false, false};
};

}  // namespace lf
