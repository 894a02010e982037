// The item catalogue (content/items/Items.json): every item, the item sets by depth that traders and
// random items draw from, and the colour, price factor and second cue of each quality.
//
//   {"qualityConfigs": [{"quality": "Green", "color": "#5fd35f", "priceMultiplier": 1.5,
//                        "frameWidth": 2, "marks": 1}],
//    "elements": [{"name": "ItemSwordRusty", "kind": "Weapon", "id": "swordrusty", "sort": 110,
//                  "price": 30, "weaponType": "OneHanded", "damage": 4, "speed": 1, "durability": 120,
//                  "points": 1, "stats": ["strength"], "worn": "WornSword"}],
//    "itemsSets": [{"name": "Floors1to3", "floors": {"min": 1, "max": 3}, "items": ["ItemSwordRusty"]}]}
//
// docs/items.md lists every field of every kind.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "items/catalogue/ItemConfig.h"
#include "platform/json/JsonReader.h"

namespace lf {

struct ItemQualityConfig {
  ItemQuality quality = ItemQuality::White;
  glm::vec4 color{1.0f};
  float priceMultiplier = 1.0f;
  // The second cue beside the colour, so that no one depends on hue alone: the frame's thickness
  // in millimetres and the number of marks (pips) shown beside the item's picture.
  float frameWidth = 1.0f;
  int marks = 0;
};

struct ItemsSetConfig {
  std::string name;
  int minFloor = 1;  // floors (1-based, both included) whose rooms and traders use the set
  int maxFloor = 1;
  std::vector<std::string> items;  // catalogue names; "" is an empty entry
};

class ItemsConfig {
 public:
  static constexpr const char* PATH = "items/Items";

  std::vector<ItemConfig> elements;
  std::vector<ItemsSetConfig> itemsSets;
  std::vector<ItemQualityConfig> qualityConfigs;

  // The first element with exactly this name, or nullptr.
  const ItemConfig* GetItem(std::string_view name) const;
  // The first entry of that quality; else the first entry; with no entries a default (white, 1).
  const ItemQualityConfig& GetQualityConfig(ItemQuality quality) const;
  // The first set whose floors include `floor` (1-based); nullptr when none does.
  const ItemsSetConfig* GetSetForFloor(int floor) const;
  // The first set of that name, or nullptr.
  const ItemsSetConfig* FindSet(std::string_view name) const;
  // The entries of a set that name catalogue items, in set order: empty entries and unknown names
  // are left out, so they are never drawn.
  std::vector<const ItemConfig*> SetItems(const ItemsSetConfig& set) const;

  // Sorts `elements` by name (authoring aid).
  void SortItems();

  // Reads the catalogue; every error names the file and field. Entries with errors are kept as far
  // as they were read.
  static ItemsConfig Read(const JsonReader& reader);
};

}  // namespace lf
