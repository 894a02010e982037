// Building the trader's stock from its tables.
#include "trade/TraderConfig.h"

#include <algorithm>
#include <map>

namespace lf {

// Picks one list, gathers its items, sorts them and fills the cells. With no list that applies,
// the stock keeps its size but has no items.
Data::Inventory TraderConfig::GetInventory(int level, const ItemsConfig& catalogue) const {
  Data::Inventory stock(STOCK_SIZE);
  const TraderListConfig* chosen = nullptr;
  // The last that applies, as written: with lists in ascending order this is the deepest one.
  for (const TraderListConfig& list : lists) {
    // Runs on without a break, so a later match replaces an earlier one: with lists at 0 and 3,
    // level 2 takes the first and level 5 the second.
    if (list.level <= level) chosen = &list;
  }
  if (!chosen) return stock;
  std::vector<const ItemConfig*> gathered;
  for (const ItemsSetConfig& set : chosen->configs) {
    for (const ItemConfig* item : catalogue.SetItems(set)) {
      // Compares catalogue pointers, so an entry offered by two sets is stocked once, at its first
      // place.
      if (std::find(gathered.begin(), gathered.end(), item) == gathered.end()) gathered.push_back(item);
    }
  }
  std::stable_sort(gathered.begin(), gathered.end(),
                   [](const ItemConfig* a, const ItemConfig* b) { return a->sortOrder < b->sortOrder; });
  for (const ItemConfig* item : gathered) {
    // Sorting came first, so when the cells run out it is the items with the highest sort order
    // that are left out.
    if (stock.AddItem(item->name, 0.0f, std::string(), false) < 0) break;
  }
  return stock;
}

// Sets are read before lists, whatever their order in the file, because a list's names are
// resolved against the sets already gathered.
TraderConfig TraderConfig::Read(const JsonReader& reader) {
  TraderConfig config;
  std::map<std::string, ItemsSetConfig, std::less<>> sets;
  reader.Array(
      "sets",
      [&](const JsonReader& entry, std::size_t) {
        ItemsSetConfig set;
        set.name = entry.String("name", {}, Presence::Required);
        entry.Array("items", [&](const JsonReader& name, std::size_t) { set.items.push_back(name.AsString()); });
        if (set.name.empty()) return;
        // The first definition of a name stays; the repeated one is reported and dropped.
        if (sets.count(set.name)) {
          entry.FieldError("name", "the set \"" + set.name + "\" is defined twice");
          return;
        }
        sets.emplace(set.name, std::move(set));
      },
      Presence::Required);
  reader.Array(
      "lists",
      [&](const JsonReader& entry, std::size_t) {
        TraderListConfig list;
        list.level = entry.IntIn("level", 0, MAX_LEVEL, 0, Presence::Required);
        entry.Array(
            "configs",
            [&](const JsonReader& name, std::size_t) {
              const std::string text = name.AsString();
              const auto it = sets.find(text);
              if (it == sets.end()) {
                name.Error("no set \"" + text + "\" in \"sets\"");
                return;
              }
              // The list takes a copy of the set, since the map of sets ends with this call.
              list.configs.push_back(it->second);
            },
            Presence::Required);
        config.lists.push_back(std::move(list));
      },
      Presence::Required);
  return config;
}

}  // namespace lf
