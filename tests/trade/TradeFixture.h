// A hero's backpack (the real inventory controller over the small test catalogue) and a trader's
// stock over the same catalogue, for the trade and repair tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hero/inventory/HeroInventoryController.h"
#include "items/ItemTestCatalogue.h"
#include "platform/random/Random.h"
#include "trade/TraderStock.h"

namespace lf::test {

// Wears what it is told to (index = slot type) and remembers the repairs.
class TradeTestHost final : public HeroInventoryHost {
 public:
  void OnEquipped(int slot, const ItemConfig& item, const Data::Item&) override { worn[slot] = item.name; }
  void OnUnequipped(int slot) override { worn.erase(slot); }
  void OnItemRepaired(const ItemInfo& info) override { repaired.push_back(info); }

  std::map<int, std::string> worn;
  std::vector<ItemInfo> repaired;
};

struct TradeWorld {
  TradeWorld()
      : resources(std::make_shared<ItemsConfig>(MakeTestCatalogue())),
        progress{{{100, 3}, {250, 6}}},
        stock(resources, nullptr) {
    stats.Init(hero, resources.config(), progress);
    inventory.Init(hero, resources, host, stats, random, nullptr);
  }
  int Add(const std::string& name, float condition = 0.0f, std::string data = "") {
    return hero.inventory.AddItem(name, condition, std::move(data), false);
  }
  // A stock of these names from cell 0 on ("" leaves a cell empty).
  void Stock(const std::vector<std::string>& names) {
    Data::Inventory cells(24);
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (!names[i].empty()) cells.items[i] = Data::Item{names[i], 0.0f, false, {}};
    }
    stock.SetInventory(std::move(cells));
  }

  ItemsResources resources;
  HeroProgressSystem progress;
  Data::Hero hero;
  HeroStatsController stats;
  TradeTestHost host;
  Random random{3};
  HeroInventoryController inventory;
  TraderStock stock;
};

}  // namespace lf::test
