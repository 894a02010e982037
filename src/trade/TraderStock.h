// The trader's side of a trade: a bottomless stock that describes its cells at their list prices,
// buys anything that has a price and never runs out. The trade screen reads it through
// TradeDataProvider like the hero's backpack.
#pragma once

#include <optional>

#include "core/data/Data.h"
#include "hero/inventory/DataProviders.h"
#include "items/catalogue/ItemTexts.h"

namespace lf {

class ItemPreviewRenderer;
class ItemsResources;

class TraderStock : public TradeDataProvider {
 public:
  // `resources` (and `renderer`, which may be null: no pictures) must outlive the stock; without a
  // text lookup the tags themselves are shown.
  TraderStock(const ItemsResources& resources, TextLookup text, ItemPreviewRenderer* renderer = nullptr);

  // The stock offered from now on (rebuilt each time trading starts).
  void SetInventory(Data::Inventory inventory) { inventory_ = std::move(inventory); }
  const Data::Inventory& inventory() const { return inventory_; }
  const ItemsResources& resources() const { return *resources_; }

  int GetItemsCount() const override;
  // The trader has no purse: always 0.
  int GetCoins() const override { return 0; }
  // A stocked cell at its list price (no quality factor); equipment is offered as plain White
  // copies. Nothing for an empty cell or a name the catalogue does not know.
  std::optional<ItemInfo> GetItemInfo(int itemIndex, TextureHandle texture) override;
  // The same without a picture.
  std::optional<ItemInfo> DescribeItem(int itemIndex) const;

  // The trader pays for anything with a price above 0.
  bool CheckMoney(int amount) const override { return amount > 0; }
  // Accepts what CheckMoney accepts; the stock does not change.
  bool BuyItem(const ItemInfo& item) override { return CheckMoney(item.price); }
  // The stock never shrinks.
  bool SellItem(const ItemInfo& /*item*/) override { return true; }

 private:
  const ItemsResources* resources_;
  TextLookup text_;
  ItemPreviewRenderer* renderer_;
  Data::Inventory inventory_;
};

}  // namespace lf
