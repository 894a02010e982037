// The trader's stock tables (content/items/Trader.json): named sets of catalogue items, and lists
// that say from which deepest floor on the trader offers which sets.
//
//   {"sets":  [{"name": "Supplies", "items": ["ItemPotionSmall", "ItemBandage"]}],
//    "lists": [{"level": 0, "configs": ["Supplies", "RustyGear"]},
//              {"level": 3, "configs": ["Supplies", "IronGear"]}]}
//
// `level` is the hero's deepest floor (Data::Hero::progress.maxDungeonLevel, 0..15); lists are
// written in ascending level. docs/trade.md describes the file.
#pragma once

#include <string>
#include <vector>

#include "core/data/Data.h"
#include "items/catalogue/ItemsConfig.h"
#include "platform/json/JsonReader.h"

namespace lf {

class TraderConfig {
 public:
  static constexpr const char* PATH = "items/Trader";
  static constexpr int STOCK_SIZE = 24;
  static constexpr int MAX_LEVEL = 15;

  struct TraderListConfig {
    int level = 0;                        // the deepest floor from which this stock applies
    std::vector<ItemsSetConfig> configs;  // the sets it offers, in order
  };

  std::vector<TraderListConfig> lists;

  // The stock for a hero whose deepest floor is `level`: the last list whose level is at most
  // `level` (none: an empty stock), its sets' catalogue items gathered set by set, each item once,
  // ordered by ascending sort order (ties keep their gathered order), in a new 24-cell inventory as
  // plain records (condition 0, no data, not recent). Items past the 24th are left out; names the
  // catalogue does not know are skipped.
  Data::Inventory GetInventory(int level, const ItemsConfig& catalogue) const;

  // Reads the file; every error names the file and field. A list naming a set the file does not
  // define is an error and the name is skipped. Item names and the order of the lists are checked
  // by ValidateTraderConfig, not here: the stock is built from whatever the lists say.
  static TraderConfig Read(const JsonReader& reader);
};

}  // namespace lf
