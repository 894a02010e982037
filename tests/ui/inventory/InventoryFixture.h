// The shipped inventory and stats-points screen templates on the headless game runtime, over a
// navigation controller whose bottom screen stands in for the display, with scripted providers
// that record every call the screens make.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <optional>
#include <string>
#include <vector>

#include "hero/inventory/DataProviders.h"
#include "hero/stats/StatsDataProvider.h"
#include "support/ScreenTestRuntime.h"
#include "ui/inventory/UIInventoryScreen.h"
#include "ui/inventory/UIStatsPointsScreen.h"

namespace lf::test {

// A backpack of 24 cells; a cell holds an ItemInfo or nothing. Calls are written to `calls` as
// "Equip 3", "Use 5", ...
class FakeInventory : public InventoryDataProvider {
 public:
  std::vector<std::optional<ItemInfo>> cells = std::vector<std::optional<ItemInfo>>(24);
  HeroStats stats;
  int coins = 0;
  bool useCloses = false;
  // Cells whose selection answers nothing (as a cell emptied behind the screen's back).
  std::vector<int> refuseSelection;
  std::vector<std::string> calls;
  std::vector<TextureHandle> heroViews;

  ItemInfo& Put(int cell, EquipFlag flag, std::string title = "Thing") {
    ItemInfo info;
    info.slot = cell;
    info.name = "Item" + std::to_string(cell);
    info.equipFlag = flag;
    info.title = std::move(title);
    cells[static_cast<std::size_t>(cell)] = info;
    return *cells[static_cast<std::size_t>(cell)];
  }

  int GetItemsCount() const override { return static_cast<int>(cells.size()); }
  int GetCoins() const override { return coins; }
  std::optional<ItemInfo> GetItemInfo(int index, TextureHandle) override {
    if (index < 0 || index >= GetItemsCount()) return std::nullopt;
    return cells[static_cast<std::size_t>(index)];
  }
  void GetHeroView(TextureHandle texture) override { heroViews.push_back(texture); }
  void ReleaseHeroView() override { calls.emplace_back("Release"); }
  void EquipItem(int index) override {
    calls.push_back("Equip " + std::to_string(index));
    if (auto& cell = cells[static_cast<std::size_t>(index)]) cell->equipFlag = EquipFlag::Equipped;
  }
  void UnequipItem(int index) override {
    calls.push_back("Unequip " + std::to_string(index));
    if (auto& cell = cells[static_cast<std::size_t>(index)]) cell->equipFlag = EquipFlag::Unequipped;
  }
  void DropItem(int index) override {
    calls.push_back("Drop " + std::to_string(index));
    cells[static_cast<std::size_t>(index)].reset();
  }
  bool UseItem(int index) override {
    calls.push_back("Use " + std::to_string(index));
    return useCloses;
  }
  std::optional<ItemInfo> GetItemInfoWithSelection(int index, TextureHandle texture) override {
    for (const int refused : refuseSelection) {
      if (refused == index) return std::nullopt;
    }
    std::optional<ItemInfo> info = GetItemInfo(index, texture);
    if (info) cells[static_cast<std::size_t>(index)]->recent = false;
    return info;
  }
  HeroStats GetHeroStats() const override { return stats; }
  void SortItems() override {
    calls.emplace_back("Sort");
    std::stable_partition(cells.begin(), cells.end(), [](const std::optional<ItemInfo>& cell) { return cell.has_value(); });
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (cells[i]) cells[i]->slot = static_cast<int>(i);
    }
  }
};

// Three stats; a stat index in `unknown` answers false.
class FakeStats : public StatsDataProvider {
 public:
  int points = 0;
  std::vector<int> base = {5, 4, 3};
  std::vector<int> unknown;
  std::vector<std::vector<int>> updates;

  int GetAvailablePoints() const override { return points; }
  bool GetStatsInfo(int index, int& out) const override {
    for (const int u : unknown) {
      if (u == index) return false;
    }
    if (index < 0 || index >= static_cast<int>(base.size())) return false;
    out = base[static_cast<std::size_t>(index)];
    return true;
  }
  void UpdateBaseStats(std::span<const int> added) override { updates.emplace_back(added.begin(), added.end()); }
};

class InventoryFixture : public ScreenTestRuntime {
 protected:
  // language: 0 English, 1 Russian.
  void Build(int language = 0) {
    BuildStack(language);
    inventory = Make<UIInventoryScreen>("UIInventoryScreen");
    statsScreen = Make<UIStatsPointsScreen>("UIStatsPointsScreen");
    ASSERT_NE(inventory, nullptr);
    ASSERT_NE(statsScreen, nullptr);
    game.Run(1);
  }

  void ShowInventory() {
    inventory->Show(backpack, [this] { ++closedCount; });
    Run(0.3f);  // touches pass through while the screen fades in
  }
  void ShowStats() {
    statsScreen->Show(stats, [this] { ++closedCount; });
    Run(0.3f);
  }

  UIInventoryScreen* inventory = nullptr;
  UIStatsPointsScreen* statsScreen = nullptr;
  FakeInventory backpack;
  FakeStats stats;
  int closedCount = 0;
};

}  // namespace lf::test
