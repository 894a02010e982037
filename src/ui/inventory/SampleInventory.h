// A worn set and a few carried things from the real catalogue, with a hero's values: what the
// screens show when they are opened for a look (`lanternfall --screen inventory|stats`, the
// screens preview) before a hero's own backpack is wired to them. Pictures come from the item
// renderer. Nothing is saved; equipping, dropping and sorting change only this sample.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hero/inventory/DataProviders.h"
#include "hero/stats/StatsDataProvider.h"

namespace lf {

class ItemPreviewRenderer;
class ItemsResources;
class Runtime;

class SampleInventory : public InventoryDataProvider, public StatsDataProvider {
 public:
  struct Cell {
    std::string name;  // catalogue name; "" for an empty cell
    bool worn = false;
    bool recent = false;
    float condition = 1.0f;
    Data::Stats stats;
    ItemQuality quality = ItemQuality::White;
  };

  // The catalogue and the renderer may be null (no titles from the catalogue, no pictures).
  SampleInventory(Runtime& runtime, const ItemsResources* catalogue, ItemPreviewRenderer* renderer);

  int GetItemsCount() const override { return static_cast<int>(cells_.size()); }
  int GetCoins() const override { return 1234; }
  std::optional<ItemInfo> GetItemInfo(int itemIndex, TextureHandle texture) override;
  void GetHeroView(TextureHandle) override {}
  void ReleaseHeroView() override {}
  void EquipItem(int itemIndex) override;
  void UnequipItem(int itemIndex) override;
  void DropItem(int itemIndex) override;
  bool UseItem(int) override { return false; }
  std::optional<ItemInfo> GetItemInfoWithSelection(int itemIndex, TextureHandle texture) override;
  HeroStats GetHeroStats() const override;
  void SortItems() override;

  int GetAvailablePoints() const override { return points_; }
  bool GetStatsInfo(int index, int& points) const override;
  void UpdateBaseStats(std::span<const int> points) override;

 private:
  Cell* At(int index);

  Runtime* runtime_;
  const ItemsResources* catalogue_;
  ItemPreviewRenderer* renderer_;
  std::vector<Cell> cells_;
  std::vector<int> base_ = {6, 5, 4};
  int points_ = 3;
};

}  // namespace lf
