// The save document's former DOM writer and reader (an nlohmann ordered_json tree, dumped or read
// through JsonReader), kept unchanged as the reference the streaming writer and the tape reader are
// checked against.
#include "core/data/DataJsonOracle.h"

#include <exception>

#include "core/data/SaveJson.h"

namespace lf::oracle {
namespace {

// Two mirrored families of functions convert a save tree: the ToJson overloads build a JSON tree
// from the leaves up, and the Read functions walk a parsed one from the root down and return
// records by value. Save dumps what ToJson built. Load goes through LoadDocument, which parses the
// text, checks the root, runs ReadData or ReadStats and only then looks at the faults gathered on
// the way. Both families spell out the keys on their own, so a new field has to be added to each.
// Empty places are written as default records and come back as present but empty ones.
Json ToJson(const Data::Stats& stats) {
  Json json = Json::object();
  // An ordered_json keeps keys in the order they are first assigned, so the order of these lines
  // is the order of the text. Swapping two of them changes the bytes, and the same holds in the
  // overloads below.
  json["strength"] = stats.strength;
  json["dexterity"] = stats.dexterity;
  json["vitality"] = stats.vitality;
  return json;
}

Json ToJson(const Data::Item& item) {
  Json json = Json::object();
  json["name"] = item.name;
  // Assigning the float directly would widen it to double, and 0.1f would be dumped as
  // 0.10000000149011612 where the documents have 0.1.
  json["condition"] = json::FromFloat(item.condition);
  json["recent"] = item.recent;
  // The payload is a string that may itself hold JSON text, such as saved Stats; it is dumped as a
  // string with its quotes escaped, not as a nested object.
  json["data"] = item.data;
  return json;
}

Json ToJson(const Data::Inventory& inventory) {
  Json items = Json::array();
  // An empty cell still gives a record, because a cell is known by its position: the equipments
  // refer to items by index. Skipping cell 4 would move the item in cell 5 to place 4.
  for (const std::optional<Data::Item>& cell : inventory.items) items.push_back(ToJson(cell.value_or(Data::Item())));
  Json json = Json::object();
  json["items"] = std::move(items);
  return json;
}

Json ToJson(const Data::Hero::Location& location) {
  Json json = Json::object();
  json["id"] = location.id;
  json["level"] = location.level;
  json["position"] = json::FromVector(location.position);
  json["rotation"] = json::FromQuaternion(location.rotation);
  // `transition` lives in memory only.
  return json;
}

Json ToJson(const Data::Hero& hero) {
  Json json = Json::object();
  json["money"] = hero.money;
  json["exp"] = hero.exp;
  json["injury"] = json::FromFloat(hero.injury);
  json["energy"] = json::FromFloat(hero.energy);
  json["isDefeated"] = hero.isDefeated;
  json["title"] = hero.title;
  Json skin = Json::object();
  skin["type"] = hero.skin.type;
  skin["bodyColor"] = hero.skin.bodyColor;
  skin["faceType"] = hero.skin.faceType;
  skin["hairType"] = hero.skin.hairType;
  skin["hairColor"] = hero.skin.hairColor;
  json["skin"] = std::move(skin);
  json["baseStats"] = ToJson(hero.baseStats);
  json["bonusStats"] = ToJson(hero.bonusStats);
  json["location"] = ToJson(hero.location);
  // Stays an object although it has a single field, since ReadHero looks for maxDungeonLevel
  // inside `progress`.
  json["progress"] = Json::object({{"maxDungeonLevel", hero.progress.maxDungeonLevel}});
  json["inventory"] = ToJson(hero.inventory);
  Json equipments = Json::array();
  // Unlike inventory cells, these records carry their slot number, so the array holds only the
  // equipped entries and a record's place in it does not name the slot.
  for (const Data::Hero::Slot& slot : hero.equipments) {
    Json record = Json::object();
    record["slot"] = slot.slot;
    record["item"] = slot.item;
    equipments.push_back(std::move(record));
  }
  json["equipments"] = std::move(equipments);
  Json effects = Json::array();
  for (const Data::StatusEffect& effect : hero.effects) {
    Json record = Json::object();
    record["type"] = effect.type;
    record["data"] = effect.data;
    effects.push_back(std::move(record));
  }
  json["effects"] = std::move(effects);
  return json;
}

Json ToJson(const Data::Room::Coordinate& coordinate) {
  Json json = Json::object();
  json["x"] = coordinate.x;
  json["y"] = coordinate.y;
  return json;
}

Json ToJson(const Data::Room& room) {
  Json json = Json::object();
  json["id"] = room.id;
  json["mask"] = room.mask;
  // Enums are stored as their integer values, so renumbering the enumerators would change the
  // meaning of documents already written.
  json["type"] = static_cast<int>(room.type);
  json["visited"] = room.visited;
  // A room without a cache is written like one with a default cache, and the reader cannot tell
  // the two apart.
  const Data::Room::Cache cache = room.cache.value_or(Data::Room::Cache());
  Json cacheJson = Json::object();
  cacheJson["name"] = cache.name;
  cacheJson["scenario"] = cache.scenario;
  cacheJson["data"] = cache.data;
  json["cache"] = std::move(cacheJson);
  json["coordinate"] = ToJson(room.coordinate);
  Json connections = Json::array();
  for (const Data::Room::Connection& connection : room.connections) {
    Json record = Json::object();
    record["coordinate"] = ToJson(connection.coordinate);
    record["direction"] = static_cast<int>(connection.direction);
    connections.push_back(std::move(record));
  }
  json["connections"] = std::move(connections);
  return json;
}

// A missing floor and a floor without rooms both give {"rooms":[]}. The reader turns that into a
// present, empty level, so the difference is gone after one save and load.
Json ToJson(const std::optional<Data::Level>& level) {
  Json rooms = Json::array();
  if (level) {
    for (const Data::Room& room : level->rooms) rooms.push_back(ToJson(room));
  }
  Json json = Json::object();
  json["rooms"] = std::move(rooms);
  return json;
}

Json ToJson(const Data::Town& town) {
  Json portal = Json::object();
  portal["active"] = town.portal.active;
  portal["level"] = town.portal.level;
  portal["room"] = town.portal.room;
  portal["position"] = json::FromVector(town.portal.position);
  Json json = Json::object();
  json["scenario"] = town.scenario;
  json["portal"] = std::move(portal);
  return json;
}

Json ToJson(const Data::Dungeon& dungeon) {
  Json json = Json::object();
  json["town"] = ToJson(dungeon.town);
  json["heroIndex"] = dungeon.heroIndex;
  Json heroes = Json::array();
  for (const Data::Hero& hero : dungeon.heroes) heroes.push_back(ToJson(hero));
  json["heroes"] = std::move(heroes);
  Json quests = Json::array();
  for (const Data::Quest& quest : dungeon.quests) {
    Json record = Json::object();
    record["id"] = quest.id;
    record["progress"] = json::FromFloat(quest.progress);
    record["rewarded"] = quest.rewarded;
    quests.push_back(std::move(record));
  }
  json["quests"] = std::move(quests);
  Json levels = Json::array();
  // One entry per floor, in floor order. ReadDungeon demands exactly LEVELS_COUNT entries, so a
  // dungeon with another number of floors would be written here but refused on loading.
  for (const std::optional<Data::Level>& level : dungeon.levels) levels.push_back(ToJson(level));
  json["levels"] = std::move(levels);
  Json statistic = Json::object();
  statistic["kills"] = dungeon.statistic.kills;
  statistic["chests"] = dungeon.statistic.chests;
  statistic["rooms"] = dungeon.statistic.rooms;
  statistic["traps"] = dungeon.statistic.traps;
  json["statistic"] = std::move(statistic);
  json["time"] = json::FromFloat(dungeon.time);
  json["stage"] = static_cast<int>(dungeon.stage);
  return json;
}

using savejson::IntAtLeast;
using savejson::Records;

// The highest equipment slot index accepted; the hero's equipment uses far fewer slots, this only
// keeps a damaged document from designating absurd ones.
constexpr int MAX_EQUIPMENT_SLOT = 15;
// StatusEffect.Type: None 0, Stun 1, Heal 2, Poison 3.
constexpr int MAX_STATUS_EFFECT_TYPE = 3;
constexpr int MAX_ROOM_MASK = 15;

Data::Stats ReadStats(const JsonReader& object) {
  // The values go in by position, not by name, so they must follow the member order of
  // Data::Stats. ReadItem and ReadSkin depend on their records' member order in the same way.
  return {object.Int("strength"), object.Int("dexterity"), object.Int("vitality")};
}

Data::Item ReadItem(const JsonReader& object) {
  return {object.String("name"), object.Float("condition"), object.Bool("recent"), object.String("data")};
}

// `capacity` is both the number of cells created and the exact length demanded of a stored array:
// with 24 cells, an array of 3 is refused as "expected 24 cells, found 3".
Data::Inventory ReadInventory(const JsonReader& object, int capacity) {
  Data::Inventory inventory(capacity);
  // Every cell of a stored inventory holds a record; free ones hold an item with an empty name.
  for (std::optional<Data::Item>& cell : inventory.items) cell = Data::Item();
  // The callback indexes the cells directly, so the count handed to Records has to match the size
  // the inventory was built with.
  Records(
      object, "items", [&](const JsonReader& cell, std::size_t index) { inventory.items[index] = ReadItem(cell); },
      static_cast<std::size_t>(capacity), "cells");
  return inventory;
}

Data::Hero::Skin ReadSkin(const JsonReader& object) {
  // Only the lower bound is checked; a large skin number passes.
  return {IntAtLeast(object, "type", 0), IntAtLeast(object, "bodyColor", 0), IntAtLeast(object, "faceType", 0),
          IntAtLeast(object, "hairType", 0), IntAtLeast(object, "hairColor", 0)};
}

Data::Hero::Location ReadLocation(const JsonReader& object, int levelsCount) {
  // `transition` keeps its default value, as the document has no key for it.
  Data::Hero::Location location;
  location.id = IntAtLeast(object, "id", 0);
  // TOWN is -1, so with 15 floors the accepted range is -1..14: a floor index, or the town.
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
  // No count is passed here, so the array may have any length and its records are appended in
  // order.
  Records(object, "equipments", [&](const JsonReader& record, std::size_t) {
    // `item` is an index into the inventory, so 23 is the last one accepted with 24 cells. Only
    // the index is checked, not whether that cell holds an item.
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
  room.id = object.Int("id", static_cast<int>(index));  // a record without an id is its index
  // A stored id has to agree with the room's place: rooms[1] with id 0 is reported as "expected 1
  // (the room's index), found 0".
  if (object.Has("id") && room.id != static_cast<int>(index)) {
    object.FieldError("id",
                      "expected " + std::to_string(index) + " (the room's index), found " + std::to_string(room.id));
  }
  room.mask = object.IntIn("mask", 0, MAX_ROOM_MASK, 0);
  // The limits are applied to the integer before the cast. Special is the highest type accepted,
  // so an enumerator added after it needs this bound moved.
  room.type = static_cast<Data::Room::Type>(object.IntIn("type", 0, static_cast<int>(Data::Room::Type::Special), 0));
  room.visited = object.Bool("visited");
  const JsonReader cache = object.Object("cache");
  // The cache is assigned whatever the record holds, so a room that was read has one. A scenario
  // of -1 is a legal stored value; -2 is refused.
  room.cache = Data::Room::Cache{cache.String("name"), IntAtLeast(cache, "scenario", -1), cache.String("data")};
  room.coordinate = ReadCoordinate(object.Object("coordinate"));
  Records(object, "connections", [&](const JsonReader& record, std::size_t) {
    const Data::Room::Coordinate coordinate = ReadCoordinate(record.Object("coordinate"));
    // Left is the highest direction, which makes the range 0..3.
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
  // Unlike a hero's location, the portal cannot be in the town: its level starts at 0.
  town.portal.level = portal.IntIn("level", 0, levelsCount - 1, 0);
  // Only the lower bound is checked. The floors have not been read at this point, so the room is
  // not looked up.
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
  // Starting from the stored default matters when "levels" is missing: the floors must still be
  // present, each as an empty level.
  Data::Dungeon dungeon = DefaultStoredDungeon();
  dungeon.town = ReadTown(object.Object("town"), levelsCount);
  dungeon.heroIndex = object.Int("heroIndex");
  Records(object, "heroes",
          [&](const JsonReader& record, std::size_t) { dungeon.heroes.push_back(ReadHero(record, levelsCount)); });
  // Checked after the heroes are read, because their number is the bound: with one hero only index
  // 0 passes. Without heroes the index is not checked, and an unused slot, which has index 0 and
  // no heroes, loads.
  if (!dungeon.heroes.empty() &&
      (dungeon.heroIndex < 0 || static_cast<std::size_t>(dungeon.heroIndex) >= dungeon.heroes.size())) {
    object.FieldError("heroIndex", "no hero " + std::to_string(dungeon.heroIndex) + " among " +
                                       std::to_string(dungeon.heroes.size()) + " heroes");
  }
  Records(object, "quests", [&](const JsonReader& record, std::size_t) {
    dungeon.quests.push_back({record.String("id"), record.Float("progress"), record.Bool("rewarded")});
  });
  // The array must have exactly one record per floor, since its index is the floor number and
  // addresses `levels` directly.
  Records(
      object, "levels", [&](const JsonReader& record, std::size_t index) { dungeon.levels[index] = ReadLevel(record); },
      static_cast<std::size_t>(levelsCount), "levels");
  const JsonReader statistic = object.Object("statistic");
  dungeon.statistic = {statistic.Int("kills"), statistic.Int("chests"), statistic.Int("rooms"), statistic.Int("traps")};
  dungeon.time = object.Float("time");
  dungeon.stage =
      static_cast<Data::Dungeon::Stage>(object.IntIn("stage", 0, static_cast<int>(Data::Dungeon::Stage::Completed), 0));
  return dungeon;
}

Data ReadData(const JsonReader& root) {
  Data data(Data::SLOTS);
  // Covers a document without "dungeons", whose slots then all hold stored defaults.
  for (Data::Dungeon& dungeon : data.dungeons) dungeon = DefaultStoredDungeon();
  Records(
      root, "dungeons",
      [&](const JsonReader& record, std::size_t index) { data.dungeons[index] = ReadDungeon(record); },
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
    // Tested before a reader is made, as an array or a number at the root has no fields to look
    // up.
    if (!json->is_object()) return LoadResult<T>::Failure("expected an object at the root");
    // A fault does not cut the walk short; it is noted here and reading goes on. The record may
    // therefore be partly filled, and is handed out only once errors.ok() has been checked.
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

std::string Save(const Data& data) {
  Json dungeonsJson = Json::array();
  for (const Data::Dungeon& game : data.dungeons) dungeonsJson.push_back(ToJson(game));
  Json json = Json::object();
  json["dungeons"] = std::move(dungeonsJson);
  json["selectedSlot"] = data.selectedSlot;
  return json::Dump(json);
}

// Gives the kind of text an item carries in its `data` string.
std::string Save(const Data::Stats& stats) { return json::Dump(ToJson(stats)); }

LoadResult<Data> Load(std::string_view text) { return LoadDocument<Data>(text, ReadData); }

LoadResult<Data::Stats> LoadStats(std::string_view text) { return LoadDocument<Data::Stats>(text, ReadStats); }

}  // namespace lf::oracle
