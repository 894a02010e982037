// Named loot tables by look and room type (content/loot/LootTables.json), for creatures and
// scenarios that drop by the floor's look:
//   {"tables": [{"name": "CavesCreature", "look": "caves", "roomTypes": ["Universal", "Waves"],
//                "range": 1.2, "count": 1, "chance": 0.35, "items": [{"item": "ItemCoinCopper", "weight": 6}]}]}
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "loot/tables/Loot.h"

namespace lf {

class Resources;

struct LootTableEntry {
  std::string name;
  std::string look;                    // "caves", "temple", "dungeon"
  std::vector<std::string> roomTypes;  // "Universal", "Waves", "Boss", "Quest", "Exit", "Portal"
  Loot loot;
};

struct LootTables {
  static constexpr const char* PATH = "loot/LootTables";

  std::vector<LootTableEntry> tables;

  const LootTableEntry* Find(std::string_view name) const;
  // The first table of that look listing that room type; nullptr when none does.
  const LootTableEntry* Find(std::string_view look, std::string_view roomType) const;

  static LootTables Read(const JsonReader& reader);
};

// Whether a template of that name exists (a catalogue item or a template file).
using LootTemplateLookup = std::function<bool(std::string_view name)>;

// The loot content for `lanternfall-tool validate`: LootTables.json and the loot of every template
// with a Chest, ChestQuest or BreakableItem component and the items of every RandomItem. Each line
// names the file and field: reading errors, chances outside 0..1, unknown item names, tables drawn
// from (count above 0) with no items. Without a lookup, names are looked for as template files.
std::vector<std::string> ValidateLootContent(Resources& resources, const LootTemplateLookup& exists = {});

}  // namespace lf
