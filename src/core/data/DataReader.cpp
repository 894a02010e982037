// The save document's reader: it checks every field of the stored text and fails the whole load on
// the first fault, naming its path, so a damaged save never becomes a half-read game.
#include <exception>

#include "core/data/Data.h"
#include "core/data/SaveJson.h"

namespace lf {
namespace {

using savejson::IntAtLeast;
using savejson::Records;

// The highest equipment slot index accepted; the hero's equipment uses far fewer slots, this only
// keeps a damaged document from designating absurd ones.
constexpr int MAX_EQUIPMENT_SLOT = 15;
// StatusEffect.Type: None 0, Stun 1, Heal 2, Poison 3.
constexpr int MAX_STATUS_EFFECT_TYPE = 3;
constexpr int MAX_ROOM_MASK = 15;

Data::Stats ReadStats(const JsonReader& object) {
  return {object.Int("strength"), object.Int("dexterity"), object.Int("vitality")};
}

Data::Item ReadItem(const JsonReader& object) {
  return {object.String("name"), object.Float("condition"), object.Bool("recent"), object.String("data")};
}

Data::Inventory ReadInventory(const JsonReader& object, int capacity) {
  Data::Inventory inventory(capacity);
  // Every cell of a stored inventory holds a record; free ones hold an item with an empty name.
  for (std::optional<Data::Item>& cell : inventory.items) cell = Data::Item();
  Records(
      object, "items", [&](const JsonReader& cell, std::size_t index) { inventory.items[index] = ReadItem(cell); },
      static_cast<std::size_t>(capacity), "cells");
  return inventory;
}

Data::Hero::Skin ReadSkin(const JsonReader& object) {
  return {IntAtLeast(object, "type", 0), IntAtLeast(object, "bodyColor", 0), IntAtLeast(object, "faceType", 0),
          IntAtLeast(object, "hairType", 0), IntAtLeast(object, "hairColor", 0)};
}

Data::Hero::Location ReadLocation(const JsonReader& object, int levelsCount) {
  Data::Hero::Location location;
  location.id = IntAtLeast(object, "id", 0);
  location.level = object.IntIn("level", Data::Hero::Location::TOWN, levelsCount - 1, 0);
  location.position = savejson::Vector(object, "position");
  location.rotation = savejson::Quaternion(object, "rotation");
  return location;
}

Data::Hero ReadHero(const JsonReader& object, int levelsCount) {
  Data::Hero hero;
  hero.money = object.Int("money");
  hero.exp = object.Int("exp");
  hero.injury = object.Float("injury");
  hero.energy = object.Float("energy");
  hero.isDefeated = object.Bool("isDefeated");
  hero.title = object.String("title");
  hero.skin = ReadSkin(object.Object("skin"));
  hero.baseStats = ReadStats(object.Object("baseStats"));
  hero.bonusStats = ReadStats(object.Object("bonusStats"));
  hero.location = ReadLocation(object.Object("location"), levelsCount);
  hero.progress.maxDungeonLevel = object.Object("progress").Int("maxDungeonLevel");
  hero.inventory = ReadInventory(object.Object("inventory"), Data::Hero::INVENTORY_CAPACITY);
  Records(object, "equipments", [&](const JsonReader& record, std::size_t) {
    hero.equipments.push_back({record.IntIn("slot", 0, MAX_EQUIPMENT_SLOT, 0),
                               record.IntIn("item", 0, Data::Hero::INVENTORY_CAPACITY - 1, 0)});
  });
  Records(object, "effects", [&](const JsonReader& record, std::size_t) {
    hero.effects.push_back({record.IntIn("type", 0, MAX_STATUS_EFFECT_TYPE, 0), record.String("data")});
  });
  return hero;
}

Data::Room::Coordinate ReadCoordinate(const JsonReader& object) { return {object.Int("x"), object.Int("y")}; }

Data::Room ReadRoom(const JsonReader& object, std::size_t index) {
  Data::Room room;
  room.id = object.Int("id");
  if (object.Has("id") && room.id != static_cast<int>(index)) {
    object.FieldError("id", "expected " + std::to_string(index) + " (the room's index), found " + std::to_string(room.id));
  }
  room.mask = object.IntIn("mask", 0, MAX_ROOM_MASK, 0);
  room.type = static_cast<Data::Room::Type>(
      object.IntIn("type", 0, static_cast<int>(Data::Room::Type::Special), 0));
  room.visited = object.Bool("visited");
  const JsonReader cache = object.Object("cache");
  room.cache = Data::Room::Cache{cache.String("name"), IntAtLeast(cache, "scenario", -1),
                                 cache.String("data")};
  room.coordinate = ReadCoordinate(object.Object("coordinate"));
  Records(object, "connections", [&](const JsonReader& record, std::size_t) {
    const Data::Room::Coordinate coordinate = ReadCoordinate(record.Object("coordinate"));
    const int direction = record.IntIn("direction", 0, static_cast<int>(Direction::Left), 0);
    room.connections.push_back({coordinate, static_cast<Direction>(direction)});
  });
  return room;
}

Data::Level ReadLevel(const JsonReader& object) {
  Data::Level level;
  Records(object, "rooms",
          [&](const JsonReader& record, std::size_t index) { level.rooms.push_back(ReadRoom(record, index)); });
  return level;
}

Data::Town ReadTown(const JsonReader& object, int levelsCount) {
  Data::Town town;
  town.scenario = object.String("scenario");
  const JsonReader portal = object.Object("portal");
  town.portal.active = portal.Bool("active");
  town.portal.level = portal.IntIn("level", 0, levelsCount - 1, 0);
  town.portal.room = IntAtLeast(portal, "room", 0);
  town.portal.position = savejson::Vector(portal, "position");
  return town;
}

// A dungeon as a stored default one reads back: floors saved as levels without rooms come back as
// such, not as nothing, like every stored place.
Data::Dungeon DefaultStoredDungeon() {
  Data::Dungeon dungeon(Data::Dungeon::LEVELS_COUNT);
  for (std::optional<Data::Level>& level : dungeon.levels) level = Data::Level();
  return dungeon;
}

Data::Dungeon ReadDungeon(const JsonReader& object) {
  constexpr int levelsCount = Data::Dungeon::LEVELS_COUNT;
  Data::Dungeon dungeon = DefaultStoredDungeon();
  dungeon.town = ReadTown(object.Object("town"), levelsCount);
  dungeon.heroIndex = object.Int("heroIndex");
  Records(object, "heroes",
          [&](const JsonReader& record, std::size_t) { dungeon.heroes.push_back(ReadHero(record, levelsCount)); });
  if (!dungeon.heroes.empty() &&
      (dungeon.heroIndex < 0 || static_cast<std::size_t>(dungeon.heroIndex) >= dungeon.heroes.size())) {
    object.FieldError("heroIndex", "no hero " + std::to_string(dungeon.heroIndex) + " among " +
                                       std::to_string(dungeon.heroes.size()) + " heroes");
  }
  Records(object, "quests", [&](const JsonReader& record, std::size_t) {
    dungeon.quests.push_back({record.String("id"), record.Float("progress"), record.Bool("rewarded")});
  });
  Records(
      object, "levels",
      [&](const JsonReader& record, std::size_t index) { dungeon.levels[index] = ReadLevel(record); },
      static_cast<std::size_t>(levelsCount), "levels");
  const JsonReader statistic = object.Object("statistic");
  dungeon.statistic = {statistic.Int("kills"), statistic.Int("chests"), statistic.Int("rooms"),
                       statistic.Int("traps")};
  dungeon.time = object.Float("time");
  dungeon.stage = static_cast<Data::Dungeon::Stage>(
      object.IntIn("stage", 0, static_cast<int>(Data::Dungeon::Stage::Completed), 0));
  return dungeon;
}

Data ReadData(const JsonReader& root) {
  Data data(Data::SLOTS);
  for (Data::Dungeon& dungeon : data.dungeons) dungeon = DefaultStoredDungeon();
  Records(
      root, "dungeons", [&](const JsonReader& record, std::size_t index) { data.dungeons[index] = ReadDungeon(record); },
      static_cast<std::size_t>(Data::SLOTS), "dungeons");
  data.selectedSlot = root.IntIn("selectedSlot", 0, Data::SLOTS - 1, 0);
  return data;
}

// Parses `text` and reads its root object with `read`; every fault becomes the result's one line.
template <typename T, typename Read>
LoadResult<T> LoadDocument(std::string_view text, Read read) {
  try {
    std::string error;
    const std::optional<Json> json = json::Parse(text, &error);
    if (!json) return LoadResult<T>::Failure(error);
    if (!json->is_object()) return LoadResult<T>::Failure("expected an object at the root");
    JsonErrors errors;
    T record = read(JsonReader(*json, errors, ""));
    if (!errors.ok()) return LoadResult<T>::Failure(errors.First());
    return LoadResult<T>::Success(std::move(record));
  } catch (const std::exception& e) {
    // The parser reports some faults (a number too large for a double) by an exception.
    return LoadResult<T>::Failure(e.what());
  }
}

}  // namespace

LoadResult<Data> Data::Load(std::string_view text) { return LoadDocument<Data>(text, ReadData); }

LoadResult<Data::Stats> Data::Stats::Load(std::string_view text) { return LoadDocument<Stats>(text, ReadStats); }

}  // namespace lf
