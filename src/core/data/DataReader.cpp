// The save document's reader: it checks every field of the stored text and fails the whole load on
// the first fault, naming its path, so a damaged save never becomes a half-read game. The text is
// parsed into a flat tape and its fields are read in the order below (which decides which of two
// faults is reported), with the rules savejson applies to the nested scenario texts.
#include <exception>

#include "core/data/Data.h"
#include "core/data/DataCheck.h"
#include "core/data/DocumentReader.h"
#include "core/data/DocumentTape.h"

namespace lf {
namespace {

// The highest equipment slot index accepted; the hero's equipment uses far fewer slots, this only
// keeps a damaged document from designating absurd ones.
constexpr int MAX_EQUIPMENT_SLOT = 15;
// StatusEffect.Type: None 0, Stun 1, Heal 2, Poison 3.
constexpr int MAX_STATUS_EFFECT_TYPE = 3;
constexpr int MAX_ROOM_MASK = 15;

Data::Stats ReadStats(const DocumentReader& object) {
  object.Known({"strength", "dexterity", "vitality"});
  return {object.Int("strength"), object.Int("dexterity"), object.Int("vitality")};
}

Data::Item ReadItem(const DocumentReader& object) {
  object.Known({"name", "condition", "recent", "data"});
  return {object.String("name"), object.Float("condition"), object.Bool("recent"), object.String("data")};
}

Data::Inventory ReadInventory(const DocumentReader& object, int capacity) {
  Data::Inventory inventory(capacity);
  // Every cell of a stored inventory holds a record; free ones hold an item with an empty name.
  for (std::optional<Data::Item>& cell : inventory.items) cell = Data::Item();
  object.Known({"items"});
  object.Records(
      "items", [&](const DocumentReader& cell, std::size_t index) { inventory.items[index] = ReadItem(cell); },
      static_cast<std::size_t>(capacity), "cells");
  return inventory;
}

Data::Hero::Skin ReadSkin(const DocumentReader& object) {
  object.Known({"type", "bodyColor", "faceType", "hairType", "hairColor"});
  return {object.IntAtLeast("type", 0), object.IntAtLeast("bodyColor", 0), object.IntAtLeast("faceType", 0),
          object.IntAtLeast("hairType", 0), object.IntAtLeast("hairColor", 0)};
}

Data::Hero::Location ReadLocation(const DocumentReader& object, int levelsCount) {
  Data::Hero::Location location;
  object.Known({"id", "level", "position", "rotation"});
  location.id = object.IntAtLeast("id", 0);
  location.level = object.IntIn("level", Data::Hero::Location::TOWN, levelsCount - 1, 0);
  location.position = object.Vector("position");
  location.rotation = object.Quaternion("rotation");
  return location;
}

Data::Hero ReadHero(const DocumentReader& object, int levelsCount) {
  Data::Hero hero;
  object.Known({"money", "exp", "injury", "energy", "isDefeated", "title", "skin", "baseStats", "bonusStats",
                "location", "progress", "inventory", "equipments", "effects"});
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
  const DocumentReader progress = object.Object("progress");
  progress.Known({"maxDungeonLevel"});
  hero.progress.maxDungeonLevel = progress.Int("maxDungeonLevel");
  hero.inventory = ReadInventory(object.Object("inventory"), Data::Hero::INVENTORY_CAPACITY);
  object.Records("equipments", [&](const DocumentReader& record, std::size_t) {
    record.Known({"slot", "item"});
    hero.equipments.push_back({record.IntIn("slot", 0, MAX_EQUIPMENT_SLOT, 0),
                               record.IntIn("item", 0, Data::Hero::INVENTORY_CAPACITY - 1, 0)});
  });
  object.Records("effects", [&](const DocumentReader& record, std::size_t) {
    record.Known({"type", "data"});
    hero.effects.push_back({record.IntIn("type", 0, MAX_STATUS_EFFECT_TYPE, 0), record.String("data")});
  });
  return hero;
}

Data::Room::Coordinate ReadCoordinate(const DocumentReader& object) {
  object.Known({"x", "y"});
  return {object.Int("x"), object.Int("y")};
}

Data::Room ReadRoom(const DocumentReader& object, std::size_t index) {
  Data::Room room;
  object.Known({"id", "mask", "type", "visited", "cache", "coordinate", "connections"});
  // A room's id is its index: a record without one reads as that, not as 0 (which the next load
  // would refuse).
  room.id = object.Int("id", static_cast<int>(index));
  if (object.Has("id") && room.id != static_cast<int>(index)) {
    object.FieldError("id",
                      "expected " + std::to_string(index) + " (the room's index), found " + std::to_string(room.id));
  }
  room.mask = object.IntIn("mask", 0, MAX_ROOM_MASK, 0);
  room.type = static_cast<Data::Room::Type>(object.IntIn("type", 0, static_cast<int>(Data::Room::Type::Special), 0));
  room.visited = object.Bool("visited");
  const DocumentReader cache = object.Object("cache");
  cache.Known({"name", "scenario", "data"});
  room.cache = Data::Room::Cache{cache.String("name"), cache.IntAtLeast("scenario", -1), cache.String("data")};
  room.coordinate = ReadCoordinate(object.Object("coordinate"));
  object.Records("connections", [&](const DocumentReader& record, std::size_t) {
    record.Known({"coordinate", "direction"});
    const Data::Room::Coordinate coordinate = ReadCoordinate(record.Object("coordinate"));
    const int direction = record.IntIn("direction", 0, static_cast<int>(Direction::Left), 0);
    room.connections.push_back({coordinate, static_cast<Direction>(direction)});
  });
  return room;
}

Data::Level ReadLevel(const DocumentReader& object) {
  Data::Level level;
  object.Known({"rooms"});
  object.Records("rooms", [&](const DocumentReader& record, std::size_t index) {
    level.rooms.push_back(ReadRoom(record, index));
  });
  return level;
}

Data::Town ReadTown(const DocumentReader& object, int levelsCount) {
  Data::Town town;
  object.Known({"scenario", "portal"});
  town.scenario = object.String("scenario");
  const DocumentReader portal = object.Object("portal");
  portal.Known({"active", "level", "room", "position"});
  town.portal.active = portal.Bool("active");
  town.portal.level = portal.IntIn("level", 0, levelsCount - 1, 0);
  town.portal.room = portal.IntAtLeast("room", 0);
  town.portal.position = portal.Vector("position");
  return town;
}

// A dungeon as a stored default one reads back: floors saved as levels without rooms come back as
// such, not as nothing, like every stored place.
Data::Dungeon DefaultStoredDungeon() {
  Data::Dungeon dungeon(Data::Dungeon::LEVELS_COUNT);
  for (std::optional<Data::Level>& level : dungeon.levels) level = Data::Level();
  return dungeon;
}

Data::Dungeon ReadDungeon(const DocumentReader& object) {
  constexpr int levelsCount = Data::Dungeon::LEVELS_COUNT;
  Data::Dungeon dungeon = DefaultStoredDungeon();
  object.Known({"town", "heroIndex", "heroes", "quests", "levels", "statistic", "time", "stage"});
  dungeon.town = ReadTown(object.Object("town"), levelsCount);
  dungeon.heroIndex = object.Int("heroIndex");
  object.Records("heroes", [&](const DocumentReader& record, std::size_t) {
    dungeon.heroes.push_back(ReadHero(record, levelsCount));
  });
  if (!dungeon.heroes.empty() &&
      (dungeon.heroIndex < 0 || static_cast<std::size_t>(dungeon.heroIndex) >= dungeon.heroes.size())) {
    object.FieldError("heroIndex", "no hero " + std::to_string(dungeon.heroIndex) + " among " +
                                       std::to_string(dungeon.heroes.size()) + " heroes");
  }
  object.Records("quests", [&](const DocumentReader& record, std::size_t) {
    record.Known({"id", "progress", "rewarded"});
    dungeon.quests.push_back({record.String("id"), record.Float("progress"), record.Bool("rewarded")});
  });
  object.Records(
      "levels", [&](const DocumentReader& record, std::size_t index) { dungeon.levels[index] = ReadLevel(record); },
      static_cast<std::size_t>(levelsCount), "levels");
  const DocumentReader statistic = object.Object("statistic");
  statistic.Known({"kills", "chests", "rooms", "traps"});
  dungeon.statistic = {statistic.Int("kills"), statistic.Int("chests"), statistic.Int("rooms"), statistic.Int("traps")};
  dungeon.time = object.Float("time");
  dungeon.stage =
      static_cast<Data::Dungeon::Stage>(object.IntIn("stage", 0, static_cast<int>(Data::Dungeon::Stage::Completed), 0));
  return dungeon;
}

Data ReadData(const DocumentReader& root) {
  Data data(Data::SLOTS);
  for (Data::Dungeon& dungeon : data.dungeons) dungeon = DefaultStoredDungeon();
  root.Known({"dungeons", "selectedSlot"});
  root.Records(
      "dungeons", [&](const DocumentReader& record, std::size_t index) { data.dungeons[index] = ReadDungeon(record); },
      static_cast<std::size_t>(Data::SLOTS), "dungeons");
  data.selectedSlot = root.IntIn("selectedSlot", 0, Data::SLOTS - 1, 0);
  return data;
}

// Parses `text` and reads its root object with `read`; every fault becomes the result's one line.
template <typename T, typename Read>
LoadResult<T> LoadDocument(std::string_view text, Read read) {
  try {
    std::string error;
    const std::optional<DocumentTape> tape = DocumentTape::Parse(text, error);
    if (!tape) return LoadResult<T>::Failure(error);
    if (tape->type(DocumentTape::ROOT) != DocumentTape::Type::Object) {
      return LoadResult<T>::Failure("expected an object at the root");
    }
    DocumentErrors errors;
    T record = read(DocumentReader(*tape, errors));
    if (!errors.ok()) return LoadResult<T>::Failure(errors.first);
    LoadResult<T> result = LoadResult<T>::Success(std::move(record));
    result.unknownKeys = std::move(errors.unknownKeys);
    return result;
  } catch (const std::exception& e) {
    // Only running out of memory can throw here.
    return LoadResult<T>::Failure(e.what());
  }
}

}  // namespace

LoadResult<Data> Data::Load(std::string_view text) {
  LoadResult<Data> result = LoadDocument<Data>(text, ReadData);
  if (!result) return result;
  if (std::optional<std::string> refusal = DataCheck::Run(*result.value, result.repairs)) {
    return LoadResult<Data>::Failure(std::move(*refusal));
  }
  return result;
}

LoadResult<Data::Stats> Data::Stats::Load(std::string_view text) { return LoadDocument<Stats>(text, ReadStats); }

}  // namespace lf
