/*
 * Reads the item catalogue from JSON and answers lookups on it. ItemsConfig::Read walks the
 * quality settings, the elements and the sets in turn; each element goes through ReadItem, which
 * settles the kind first because it decides whether equipment, supply or coin fields are read.
 * Unknown names are recorded as errors on the reader and reading goes on, so one pass can gather
 * many of them. The lookups scan the vectors from the front, so among several matches the earliest
 * entry wins.
 */
#include "items/catalogue/ItemsConfig.h"

#include <algorithm>
#include <array>

namespace lf {
namespace {

// A name's position is cast to Data::Room::Type in ReadSupply, so this order must follow that
// enumeration's values.
constexpr std::array<std::string_view, 6> ROOM_TYPE_NAMES{"Default", "Key", "Start", "Boss", "Exit", "Special"};

// Compares with SlotName instead of keeping a second list of spellings. The match is exact,
// including case.
std::optional<EquipmentSlot> ParseSlot(std::string_view name) {
  for (EquipmentSlot slot : {EquipmentSlot::Head, EquipmentSlot::MainHand, EquipmentSlot::Hand, EquipmentSlot::Body}) {
    if (SlotName(slot) == name) return slot;
  }
  return std::nullopt;
}

std::optional<WeaponType> ParseWeaponType(std::string_view name) {
  for (WeaponType type : {WeaponType::UnArmed, WeaponType::OneHanded, WeaponType::TwoHanded}) {
    if (WeaponTypeName(type) == name) return type;
  }
  return std::nullopt;
}

Data::Stats ReadStats(const JsonReader& reader) {
  return {reader.Int("strength"), reader.Int("dexterity"), reader.Int("vitality")};
}

std::vector<std::string> ReadNames(const JsonReader& reader, std::string_view key) {
  std::vector<std::string> names;
  reader.Array(key, [&](const JsonReader& e, std::size_t) { names.push_back(e.AsString()); });
  return names;
}

// Armour falls to Body, so a helmet has to name its slot "Head" in the entry.
EquipmentSlot DefaultSlot(ItemKind kind) {
  if (kind == ItemKind::Shield) return EquipmentSlot::Hand;
  if (kind == ItemKind::Armor) return EquipmentSlot::Body;
  return EquipmentSlot::MainHand;
}

EquipmentConfig ReadEquipment(const JsonReader& entry, ItemKind kind) {
  EquipmentConfig equipment;
  equipment.slot = DefaultSlot(kind);
  if (entry.Has("slot")) {
    const std::string slot = entry.String("slot");
    // An unknown name is reported and leaves the slot at the kind's default.
    if (std::optional<EquipmentSlot> parsed = ParseSlot(slot)) {
      equipment.slot = *parsed;
    } else {
      entry.FieldError("slot", "unknown slot \"" + slot + "\" (Head, MainHand, Hand, Body)");
    }
  }
  equipment.durability = entry.Float("durability", equipment.durability, Presence::Required);
  equipment.worn = entry.String("worn");
  StatsGenerator& stats = equipment.stats;
  stats.points = entry.Int("points", 0);
  if (entry.Has("weights")) {
    // The weights the generator starts with give way only when the entry has its own; without the
    // clear, the new values would be appended behind any defaults and count for the wrong
    // qualities.
    stats.weights.clear();
    entry.Array("weights", [&](const JsonReader& e, std::size_t) { stats.weights.push_back(e.AsInt()); });
  }
  entry.Array("stats", [&](const JsonReader& e, std::size_t) {
    const std::string name = e.AsString();
    if (name == "strength") stats.strength = true;
    else if (name == "dexterity") stats.dexterity = true;
    else if (name == "vitality") stats.vitality = true;
    else e.Error("unknown attribute \"" + name + "\" (strength, dexterity, vitality)");
  });
  switch (kind) {
    case ItemKind::Weapon: {
      const std::string type = entry.String("weaponType", "OneHanded");
      if (std::optional<WeaponType> parsed = ParseWeaponType(type)) {
        equipment.type = *parsed;
      } else {
        entry.FieldError("weaponType", "unknown weapon type \"" + type + "\" (UnArmed, OneHanded, TwoHanded)");
      }
      // Falls back to the number of the weapon type, so it must be read after the type is settled:
      // TwoHanded gives 2.0.
      equipment.animationType = entry.Float("animationType", static_cast<float>(equipment.type));
      equipment.damage = entry.Float("damage", 0.0f, Presence::Required);
      equipment.speed = entry.Float("speed", 1.0f);
      equipment.attackSize = entry.Vector3("attackSize", equipment.attackSize);
      equipment.attackEffects = ReadNames(entry, "attackEffects");
      break;
    }
    case ItemKind::Armor:
      equipment.armor = entry.Float("armor", 0.0f, Presence::Required);
      break;
    case ItemKind::Shield:
      equipment.block = entry.Float("block", 0.0f, Presence::Required);
      break;
    default:
      break;
  }
  return equipment;
}

SupplyConfig ReadSupply(const JsonReader& entry) {
  SupplyConfig supply;
  supply.hitPoints = entry.Float("hitPoints");
  supply.time = entry.Float("time");
  supply.hitPointsRate = entry.Float("hitPointsRate");
  supply.count = entry.Int("count");
  supply.energy = entry.Float("energy");
  if (entry.Has("bonus")) supply.stats = ReadStats(entry.Object("bonus"));
  supply.teleportEffect = entry.String("teleportEffect");
  entry.Array("roomTypes", [&](const JsonReader& e, std::size_t) {
    const std::string name = e.AsString();
    auto it = std::find(ROOM_TYPE_NAMES.begin(), ROOM_TYPE_NAMES.end(), name);
    if (it == ROOM_TYPE_NAMES.end()) {
      e.Error("unknown room type \"" + name + "\"");
    } else {
      // The index is the enumeration value: "Boss" is at position 3 and becomes the type with
      // value 3.
      supply.types.push_back(static_cast<Data::Room::Type>(it - ROOM_TYPE_NAMES.begin()));
    }
  });
  supply.prefab = entry.String("prefab");
  return supply;
}

ItemConfig ReadItem(const JsonReader& entry) {
  ItemConfig item;
  item.name = entry.String("name", {}, Presence::Required);
  const std::string kind = entry.String("kind", {}, Presence::Required);
  if (std::optional<ItemKind> parsed = ParseKind(kind)) {
    item.kind = *parsed;
  } else if (entry.Has("kind")) {
    // An absent kind is left to the Required read above, so only a name that is present but
    // unknown is reported here.
    entry.FieldError("kind", "unknown kind \"" + kind + "\"");
  }
  item.id = entry.String("id", {}, Presence::Required);
  item.sortOrder = entry.Int("sort");
  item.price = entry.Int("price");
  JsonReader preview = entry.Object("preview");
  item.preview.view = preview.String("view");
  item.preview.position = preview.Vector3("position", item.preview.position);
  item.preview.rotation = preview.Vector3("rotation", item.preview.rotation);
  item.preview.scale = preview.Vector3("scale", item.preview.scale);
  item.model = entry.String("model");
  item.dropEffect = entry.String("dropEffect");
  item.interractClip = entry.String("interractClip");
  item.useClip = entry.String("useClip");
  // Tests item.kind, so it must come after the kind is parsed. Only equipment kinds get an
  // equipment value here, and ItemDescription tests for its presence before using it.
  if (IsEquipmentKind(item.kind)) item.equipment = ReadEquipment(entry, item.kind);
  if (IsSupplyKind(item.kind)) item.supply = ReadSupply(entry);
  if (item.kind == ItemKind::Coin) {
    JsonReader coins = entry.Object("coins", Presence::Required);
    item.coinMin = coins.Int("min", 0, Presence::Required);
    item.coinMax = coins.Int("max", 0, Presence::Required);
  }
  item.phrases = ReadNames(entry, "phrases");
  return item;
}

}  // namespace

// The pointer leads into elements, so adding, removing or sorting entries afterwards can make it
// invalid or turn it to another item.
const ItemConfig* ItemsConfig::GetItem(std::string_view name) const {
  for (const ItemConfig& item : elements) {
    if (item.name == name) return &item;
  }
  return nullptr;
}

const ItemQualityConfig& ItemsConfig::GetQualityConfig(ItemQuality quality) const {
  // Static, so the returned reference stays valid after the call.
  static const ItemQualityConfig fallback;
  for (const ItemQualityConfig& config : qualityConfigs) {
    if (config.quality == quality) return config;
  }
  return qualityConfigs.empty() ? fallback : qualityConfigs.front();
}

const ItemsSetConfig* ItemsConfig::GetSetForFloor(int floor) const {
  for (const ItemsSetConfig& set : itemsSets) {
    // With sets for 1 to 3 and 3 to 5, floor 3 gets whichever is listed first.
    if (floor >= set.minFloor && floor <= set.maxFloor) return &set;
  }
  return nullptr;
}

const ItemsSetConfig* ItemsConfig::FindSet(std::string_view name) const {
  for (const ItemsSetConfig& set : itemsSets) {
    if (set.name == name) return &set;
  }
  return nullptr;
}

std::vector<const ItemConfig*> ItemsConfig::SetItems(const ItemsSetConfig& set) const {
  std::vector<const ItemConfig*> items;
  items.reserve(set.items.size());
  for (const std::string& name : set.items) {
    if (name.empty()) continue;
    // A name listed twice in the set comes back twice.
    if (const ItemConfig* item = GetItem(name)) items.push_back(item);
  }
  return items;
}

void ItemsConfig::SortItems() {
  // Stable, so entries that share a name keep their order and GetItem still finds the same one.
  std::stable_sort(elements.begin(), elements.end(),
                   [](const ItemConfig& a, const ItemConfig& b) { return a.name < b.name; });
}

ItemsConfig ItemsConfig::Read(const JsonReader& reader) {
  // Entries are pushed even when some of their fields failed, so positions in the vectors keep
  // matching the indices named in error messages.
  ItemsConfig config;
  reader.Array(
      "qualityConfigs",
      [&](const JsonReader& entry, std::size_t) {
        ItemQualityConfig quality;
        const std::string name = entry.String("quality", {}, Presence::Required);
        if (std::optional<ItemQuality> parsed = ParseQuality(name)) {
          quality.quality = *parsed;
        } else if (entry.Has("quality")) {
          entry.FieldError("quality", "unknown quality \"" + name + "\" (White, Green, Violet, Orange, Yellow)");
        }
        quality.color = entry.Color("color", quality.color);
        quality.priceMultiplier = entry.Float("priceMultiplier", quality.priceMultiplier);
        quality.frameWidth = entry.Float("frameWidth", quality.frameWidth);
        quality.marks = entry.Int("marks", quality.marks);
        config.qualityConfigs.push_back(quality);
      },
      Presence::Required);
  reader.Array(
      "elements", [&](const JsonReader& entry, std::size_t) { config.elements.push_back(ReadItem(entry)); },
      Presence::Required);
  reader.Array(
      "itemsSets",
      [&](const JsonReader& entry, std::size_t) {
        ItemsSetConfig set;
        set.name = entry.String("name", {}, Presence::Required);
        JsonReader floors = entry.Object("floors", Presence::Required);
        set.minFloor = floors.Int("min", 1, Presence::Required);
        // min doubles as the fallback for max, so a set without max covers the one floor.
        set.maxFloor = floors.Int("max", set.minFloor, Presence::Required);
        set.items = ReadNames(entry, "items");
        config.itemsSets.push_back(std::move(set));
      },
      Presence::Required);
  // Names are the catalogue's keys: a second entry of a name could never be found.
  for (std::size_t i = 0; i < config.elements.size(); ++i) {
    // Compares with earlier entries only, so the error lands on the later duplicate: with names A,
    // B, A it is reported at elements[2] and points to elements[0]. The break stops a third A from
    // being reported against both.
    for (std::size_t j = 0; j < i; ++j) {
      // Empty names are skipped, since several unnamed entries are not duplicates of each other.
      if (!config.elements[i].name.empty() && config.elements[i].name == config.elements[j].name) {
        reader.FieldError("elements[" + std::to_string(i) + "].name",
                          "\"" + config.elements[i].name + "\" is already elements[" + std::to_string(j) + "]");
        break;
      }
    }
  }
  return config;
}

}  // namespace lf
