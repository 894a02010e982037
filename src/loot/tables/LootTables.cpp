/*
 * Reads the named loot tables, finds them by name or by look and room type, and validates loot
 * content. ValidateLootContent checks the table file first and then every template file, where
 * CheckNode walks the node tree for components that hold items. Both paths use CheckLoot and the
 * same lookup for item names. Problems are gathered as lines of text, so one bad entry does not
 * hide the others.
 */
#include "loot/tables/LootTables.h"

#include <set>

#include "platform/resources/Resources.h"

namespace lf {

namespace {

const std::set<std::string, std::less<>> ROOM_TYPES{"Universal", "Waves", "Boss", "Quest", "Exit", "Portal"};
const std::set<std::string, std::less<>> LOOKS{"caves", "temple", "dungeon"};
// Component types whose "loot" object CheckNode reads as a table.
const std::set<std::string, std::less<>> LOOT_COMPONENTS{"Chest", "ChestQuest", "BreakableItem"};

void CheckLoot(const Loot& loot, const std::string& path, const LootTemplateLookup& exists, std::vector<std::string>& errors) {
  // A count of 0 with no items is accepted, since nothing is drawn from such a table.
  if (loot.count > 0 && loot.items.empty()) errors.push_back(path + ".items: drawn from (count " + std::to_string(loot.count) + ") but empty");
  for (std::size_t i = 0; i < loot.items.size(); ++i) {
    const std::string& item = loot.items[i].item;
    // Empty names are skipped because Loot::Read has its own errors for them.
    if (!item.empty() && !exists(item)) errors.push_back(path + ".items[" + std::to_string(i) + "].item: unknown item \"" + item + "\"");
  }
}

// Walks a template's node tree for loot components.
void CheckNode(const JsonReader& node, const LootTemplateLookup& exists, std::vector<std::string>& errors) {
  // Handles the node's own components first and then calls itself for each child, so loot at any
  // depth is found.
  node.Array("components", [&](const JsonReader& component, std::size_t) {
    const std::string type = component.String("type");
    if (LOOT_COMPONENTS.count(type)) {
      // Reading errors go to the template's own error list, collected by the caller.
      Loot loot = Loot::Read(component.Object("loot"));
      CheckLoot(loot, component.ChildPath("loot"), exists, errors);
      for (const char* field : {"dummyPrefab"}) {
        std::string name = component.String(field);
        // This field is optional: an empty name passes, and one that is given must exist like any
        // item.
        if (!name.empty() && !exists(name)) errors.push_back(component.ChildPath(field) + ": unknown item \"" + name + "\"");
      }
    } else if (type == "RandomItem") {
      // The entries here are plain names without weights, so they are checked directly and not
      // through CheckLoot.
      component.Array("items", [&](const JsonReader& entry, std::size_t) {
        std::string name = entry.AsString();
        if (!name.empty() && !exists(name)) errors.push_back(entry.path() + ": unknown item \"" + name + "\"");
      });
    }
  });
  node.Array("children", [&](const JsonReader& child, std::size_t) { CheckNode(child, exists, errors); });
}

}  // namespace

const LootTableEntry* LootTables::Find(std::string_view name) const {
  // With two tables of the same name the first in file order wins. The result points into the
  // vector, so adding or removing tables can invalidate it.
  for (const LootTableEntry& table : tables) {
    if (table.name == name) return &table;
  }
  return nullptr;
}

// File order decides between tables that fit the same look and room type, so a more specific table
// has to come before the one it should override.
const LootTableEntry* LootTables::Find(std::string_view look, std::string_view roomType) const {
  for (const LootTableEntry& table : tables) {
    if (table.look != look) continue;
    for (const std::string& type : table.roomTypes) {
      if (type == roomType) return &table;
    }
  }
  return nullptr;
}

LootTables LootTables::Read(const JsonReader& reader) {
  LootTables result;
  reader.Array("tables", [&](const JsonReader& entry, std::size_t) {
    LootTableEntry table;
    table.name = entry.String("name", {}, Presence::Required);
    table.look = entry.String("look", {}, Presence::Required);
    // Only a look that is present is compared with the known ones, which avoids a second error for
    // a missing one. The table is kept even when it has errors.
    if (entry.Has("look") && !LOOKS.count(table.look)) entry.FieldError("look", "unknown look \"" + table.look + "\"");
    entry.Array("roomTypes", [&](const JsonReader& type, std::size_t) {
      std::string name = type.AsString();
      if (!ROOM_TYPES.count(name)) type.Error("unknown room type \"" + name + "\"");
      table.roomTypes.push_back(std::move(name));
    });
    // The loot fields sit beside the name and look in the same object, so the entry itself is read
    // as the loot table.
    table.loot = Loot::Read(entry);
    result.tables.push_back(std::move(table));
  });
  return result;
}

std::vector<std::string> ValidateLootContent(Resources& resources, const LootTemplateLookup& lookup) {
  std::vector<std::string> errors;
  // The fallback lambda refers to resources and is used only during this call.
  LootTemplateLookup exists = lookup ? lookup : LootTemplateLookup([&resources](std::string_view name) {
    return resources.Exists("templates/" + std::string(name));
  });
  const std::string file = resources.DisplayName(LootTables::PATH);
  // An unreadable table file costs one line, and the templates are still checked.
  if (const Json* json = resources.LoadJson(LootTables::PATH)) {
    JsonErrors read;
    LootTables tables = LootTables::Read(JsonReader(*json, read, file));
    for (const JsonError& error : read.all()) errors.push_back(error.ToString());
    for (std::size_t i = 0; i < tables.tables.size(); ++i) {
      // The index makes the line exact: an unknown first item of the third table is reported under
      // ".tables[2].items[0].item".
      CheckLoot(tables.tables[i].loot, file + ".tables[" + std::to_string(i) + "]", exists, errors);
    }
  } else {
    errors.push_back(file + ": cannot be read");
  }
  for (const std::string& path : resources.List("templates", ".json")) {
    const Json* json = resources.LoadJson(path);
    if (!json) continue;  // the template checks report unreadable files
    // Each template gets a fresh error list, so its reading errors are added once, after the
    // unknown items found in it.
    JsonErrors read;
    CheckNode(JsonReader(*json, read, resources.DisplayName(path)), exists, errors);
    for (const JsonError& error : read.all()) errors.push_back(error.ToString());
  }
  return errors;
}

}  // namespace lf
