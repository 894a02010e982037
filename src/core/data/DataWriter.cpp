// The save document's writer: every field in its stored order, places holding nothing written as
// default records, the hero's transition never written.
#include "core/data/Data.h"

namespace lf {
namespace {

Json ToJson(const Data::Stats& stats) {
  Json json = Json::object();
  json["strength"] = stats.strength;
  json["dexterity"] = stats.dexterity;
  json["vitality"] = stats.vitality;
  return json;
}

Json ToJson(const Data::Item& item) {
  Json json = Json::object();
  json["name"] = item.name;
  json["condition"] = json::FromFloat(item.condition);
  json["recent"] = item.recent;
  json["data"] = item.data;
  return json;
}

Json ToJson(const Data::Inventory& inventory) {
  Json items = Json::array();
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
  json["progress"] = Json::object({{"maxDungeonLevel", hero.progress.maxDungeonLevel}});
  json["inventory"] = ToJson(hero.inventory);
  Json equipments = Json::array();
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
  json["type"] = static_cast<int>(room.type);
  json["visited"] = room.visited;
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

}  // namespace

std::string Data::Save() const {
  Json dungeonsJson = Json::array();
  for (const Dungeon& game : dungeons) dungeonsJson.push_back(ToJson(game));
  Json json = Json::object();
  json["dungeons"] = std::move(dungeonsJson);
  json["selectedSlot"] = selectedSlot;
  return json::Dump(json);
}

std::string Data::Stats::Save() const { return json::Dump(ToJson(*this)); }

}  // namespace lf
