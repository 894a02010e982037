// A loot table: how many weighted draws a source (a creature, a crate, a chest) makes, the chance
// that it drops anything at all, the lowest quality of the equipment it makes and the radius within
// which the drawn items are laid out. Tables are embedded in templates or named in
// content/loot/LootTables.json.
//
//   {"range": 1.5, "count": 2, "chance": 0.5, "minQuality": "White",
//    "items": [{"item": "ItemCoinSmall", "weight": 3}, {"item": "ItemPotionSmall", "weight": 1}]}
#pragma once

#include <string>
#include <vector>

#include "items/catalogue/ItemQuality.h"
#include "platform/json/JsonReader.h"

namespace lf {

class Random;

struct Loot {
  struct Element {
    std::string item;  // template name
    float weight = 0.0f;
    bool operator==(const Element&) const = default;
  };

  float range = 1.0f;
  int count = 1;
  float chance = 1.0f;  // 0..1
  ItemQuality minQuality = ItemQuality::White;
  std::vector<Element> items;

  // Rolls the chance (one draw, always), then `count` weighted draws with putting back; a draw
  // whose walk ends without a pick yields nothing. A chance of 0 never drops, even when the roll
  // is exactly 0.
  std::vector<std::string> Drop(Random& random) const;
  // The same without putting back: each element comes out at most once.
  std::vector<std::string> DropUnique(Random& random) const;

  // Reads a table; errors (chance outside 0..1, negative weights or counts, an entry without an
  // item) name the field. Missing fields keep their defaults.
  static Loot Read(const JsonReader& reader);

  bool operator==(const Loot&) const = default;

 private:
  bool Rolls(Random& random) const;
};

}  // namespace lf
