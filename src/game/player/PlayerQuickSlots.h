// The two quick slots kept filled from the backpack: slot 0 offers the weakest health potion,
// slot 1 the weakest food, so the stronger ones are kept for later.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>

#include "hero/inventory/ItemInfo.h"
#include "platform/render/RenderHandles.h"

namespace lf {

class HeroInventoryController;

class PlayerQuickSlots {
 public:
  static constexpr int HEALTH_SLOT = 0;
  static constexpr int FOOD_SLOT = 1;
  static constexpr int SLOT_COUNT = 2;

  // The picture a slot's button shows its item in (none: no picture is drawn).
  using IconTarget = std::function<TextureHandle(int slot)>;

  // Fills both slots anew from the backpack. A slot whose kind is gone is dropped; one whose item
  // cannot be described keeps what it had but is disabled. A slot taking another item has its
  // picture drawn into icon(slot). Answers whether anything changed, counts included.
  bool Update(HeroInventoryController& inventory, const IconTarget& icon = {});
  // Uses the item slot `index` offers; false when the slot is empty (else what UseItem answers).
  bool Use(HeroInventoryController& inventory, int index) const;

  const std::map<int, ItemInfo>& map() const { return map_; }
  bool enabled(int slot) const { return slot >= 0 && slot < SLOT_COUNT && enabled_[slot]; }
  // How many items of the slot's kind the backpack holds.
  int count(int slot) const { return slot >= 0 && slot < SLOT_COUNT ? counts_[static_cast<std::size_t>(slot)] : 0; }

 private:
  bool UpdateSlot(HeroInventoryController& inventory, int slot, std::optional<int> itemIndex, const IconTarget& icon);
  bool Equip(HeroInventoryController& inventory, int slot, int itemIndex, const IconTarget& icon);
  bool Count(const HeroInventoryController& inventory);

  std::map<int, ItemInfo> map_;
  bool enabled_[SLOT_COUNT] = {false, false};
  std::array<int, SLOT_COUNT> counts_{};
};

}  // namespace lf
