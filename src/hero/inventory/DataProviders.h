// The interfaces the inventory, trade and repair screens read through. `texture` is the off-screen
// image the item's preview is drawn into (an empty handle draws nothing).
#pragma once

#include <optional>

#include "hero/inventory/ItemInfo.h"
#include "platform/render/RenderHandles.h"

namespace lf {

// What every item list answers.
class ItemListDataProvider {
 public:
  virtual ~ItemListDataProvider() = default;
  virtual int GetItemsCount() const = 0;
  virtual int GetCoins() const = 0;
  // The description of slot `itemIndex`, or nothing for an empty slot or an unknown item.
  virtual std::optional<ItemInfo> GetItemInfo(int itemIndex, TextureHandle texture) = 0;
};

class InventoryDataProvider : public virtual ItemListDataProvider {
 public:
  virtual void GetHeroView(TextureHandle texture) = 0;
  virtual void ReleaseHeroView() = 0;
  virtual void EquipItem(int itemIndex) = 0;
  virtual void UnequipItem(int itemIndex) = 0;
  virtual void DropItem(int itemIndex) = 0;
  // True when the screen should close (the item started something in the world).
  virtual bool UseItem(int itemIndex) = 0;
  // GetItemInfo, and the item is no longer new.
  virtual std::optional<ItemInfo> GetItemInfoWithSelection(int itemIndex, TextureHandle texture) = 0;
  virtual HeroStats GetHeroStats() const = 0;
  virtual void SortItems() = 0;
};

class TradeDataProvider : public virtual ItemListDataProvider {
 public:
  virtual bool CheckMoney(int amount) const = 0;
  // False (and nothing changed) when the deal cannot be made.
  virtual bool BuyItem(const ItemInfo& item) = 0;
  virtual bool SellItem(const ItemInfo& item) = 0;
};

class RepairDataProvider : public virtual ItemListDataProvider {
 public:
  virtual bool CheckMoney(int amount) const = 0;
  virtual bool RepairItem(const ItemInfo& item) = 0;
};

}  // namespace lf
