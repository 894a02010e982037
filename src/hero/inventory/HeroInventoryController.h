// The hero's backpack (24 cells of the save record) and the single data source of the inventory,
// trade and repair screens: describes cells, equips and unequips, uses, drops, sorts, buys, sells,
// repairs, wears and breaks items, and scatters everything when the hero dies.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/data/Data.h"
#include "hero/inventory/DataProviders.h"
#include "hero/inventory/HeroInventoryHost.h"
#include "hero/stats/HeroStatsController.h"
#include "items/catalogue/ItemTexts.h"
#include "items/catalogue/ItemsResources.h"
#include "platform/events/Event.h"

namespace lf {

class ItemPreviewRenderer;
class Random;

class HeroInventoryController : public InventoryDataProvider, public TradeDataProvider, public RepairDataProvider {
 public:
  struct Range {
    float min = 0.0f;
    float max = 3.0f;
  };

  // Played when a worn piece wears out and breaks.
  static constexpr const char* ITEM_BROKEN_CLIP = "ItemBroken";

  // Raised after a change the screens must redraw.
  Event<HeroInventoryController&> onInventoryUpdated;
  Range itemsDropRange;  // inner and outer radius for scattering items on death

  // Everything referenced must outlive the controller. `stats` gives the hero's values to
  // GetHeroStats; `renderer` may be null (no previews); `text` looks up localised texts.
  void Init(Data::Hero& hero, const ItemsResources& resources, HeroInventoryHost& host, HeroStatsController& stats,
            Random& random, TextLookup text, ItemPreviewRenderer* renderer = nullptr);

  // ItemListDataProvider
  int GetItemsCount() const override;
  int GetCoins() const override;
  std::optional<ItemInfo> GetItemInfo(int itemIndex, TextureHandle texture) override;
  // The same description without drawing a preview.
  std::optional<ItemInfo> DescribeItem(int itemIndex) const;

  // InventoryDataProvider
  void GetHeroView(TextureHandle texture) override;
  void ReleaseHeroView() override;
  void EquipItem(int itemIndex) override;
  void UnequipItem(int itemIndex) override;
  void DropItem(int itemIndex) override;
  bool UseItem(int itemIndex) override;
  std::optional<ItemInfo> GetItemInfoWithSelection(int itemIndex, TextureHandle texture) override;
  HeroStats GetHeroStats() const override;
  void SortItems() override;

  // Trade and repair. Each deal checks, when it is made, that the money suffices and that the slot
  // still holds the item the screen showed; prices are computed anew, not taken from `item`.
  bool CheckMoney(int amount) const override;
  bool BuyItem(const ItemInfo& item) override;
  bool SellItem(const ItemInfo& item) override;
  bool RepairItem(const ItemInfo& item) override;

  // The record at `index`, or nullptr for an empty cell or an index outside the backpack.
  const Data::Item* GetItemData(int index) const;
  // Whether item pictures are drawn into the textures GetItemInfo is given.
  bool drawsPictures() const { return renderer_ != nullptr; }
  // The catalogue item of a non-empty cell, or nullptr.
  const ItemConfig* GetItem(int index) const;
  // Cells, in order, whose item is of that kind.
  std::vector<int> FindItems(ItemKind kind) const;
  // True when any cell holds one of the named items.
  bool CheckItems(const std::vector<std::string>& names) const;
  // Per name (in list order) the cells holding it, each group in cell order.
  std::vector<int> FindItems(const std::vector<std::string>& names) const;
  void RemoveItem(int index);

  // A picked-up item was stored: its clip, its title in its quality's colour, onInventoryUpdated.
  void PickUp(const ItemConfig& item, const Data::Item& record);
  // Stores a new item (its recent mark kept); the cell index, or -1 when the backpack is full.
  int AddItem(const Data::Item& record);

  // One wear step of `amount` on the item in cell `index` (1 / durability per step). At condition 1
  // or more the item breaks: it leaves the backpack and its equipment slot is emptied. The result is
  // true while the item holds.
  bool ApplyDamageOnItem(int index, float amount);
  // ApplyDamageOnItem with the item's own step.
  bool Wear(int index);

  // Takes the worn item of hero slot `slotIndex` off (record and view).
  void UnequipSlot(int slotIndex);
  // Every item scattered on free ground around the hero (death), each free spot used once before
  // any is reused. Items the catalogue does not know stay in the backpack.
  void DropItems();

  Data::Hero& hero() const { return *hero_; }
  const ItemsResources& resources() const { return *resources_; }

 private:
  bool CellHolds(int index, const std::string& name) const;
  std::string Text(std::string_view tag) const;

  Data::Hero* hero_ = nullptr;
  const ItemsResources* resources_ = nullptr;
  HeroInventoryHost* host_ = nullptr;
  HeroStatsController* stats_ = nullptr;
  Random* random_ = nullptr;
  ItemPreviewRenderer* renderer_ = nullptr;
  TextLookup text_;
};

}  // namespace lf
