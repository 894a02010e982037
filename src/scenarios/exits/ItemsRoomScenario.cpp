/*
 * Lays out the configured items when the hero is set in a room without a record, and otherwise
 * loads the saved ones. Init subscribes to the hero's arrival, SetUp chooses between the two
 * paths, and Release writes the record that decides the choice next time. The configuration's
 * reader and its choice of scenario class by room type are here too.
 */
#include "scenarios/exits/ItemsRoomScenario.h"

#include "level/rooms/Room.h"
#include "scenarios/base/RoomScenarioParts.h"
#include "scenarios/combat/ScenarioPlacement.h"
#include "scenarios/exits/ItemsScenarioConfig.h"

namespace lf {

void ItemsRoomScenario::ItemsScenarioData::WriteFields(Json& object) const { object["items"] = ToJson(items); }

void ItemsRoomScenario::ItemsScenarioData::ReadFields(const JsonReader& object) {
  items = ReadElements(object, "items");
}

RoomScenario* ItemsScenarioConfig::CreateScenario(Room& room) const {
  switch (roomType_) {
    case Room::Type::Exit: return room.node().AddComponent<ExitRoomScenario>();
    default: return room.node().AddComponent<PortalRoomScenario>();
  }
}

std::unique_ptr<RoomScenarioConfig> ItemsScenarioConfig::Read(const JsonReader& reader, Room::Type roomType) {
  auto config = std::make_unique<ItemsScenarioConfig>(roomType);
  config->items = scenarioread::Names(reader, "items");
  return config;
}

void ItemsRoomScenario::Init(Room& room, const RoomScenarioConfig& scenarioConfig) {
  RoomScenario::Init(room, scenarioConfig);
  config_ = dynamic_cast<const ItemsScenarioConfig*>(&scenarioConfig);
  Track(room.onHeroSet.Subscribe([this](Location& location, Node&) {
    if (auto* current = dynamic_cast<Room*>(&location)) SetUp(*current);
  }));
}

void ItemsRoomScenario::SetUp(Room& room) {
  // A record wins even when its list is empty, so a room emptied by the hero is not filled again.
  if (const std::optional<ItemsScenarioData> saved = LoadRecord<ItemsScenarioData>()) {
    LoadItems(room, saved->items);
    return;
  }
  if (!config_) return;
  // This list is used up as items are placed: each spot taken is erased, so no two items share
  // one. With three names and two item spots the third name finds none and is skipped.
  std::vector<SpawnSpot*> spots = room.GetSpawnSpots();
  for (const std::string& name : config_->items) {
    SpawnSpot* spot = room.GetSpawnSpot(SpawnSpot::Type::Item, spots);
    if (!spot) continue;
    placement::AddItemAt(room, name, *spot, true);
    std::erase(spots, spot);
  }
}

void ItemsRoomScenario::Release() {
  Room* room = room_.Get();
  if (!room) return;
  ItemsScenarioData data;
  data.items = GetItems(*room);
  StoreRecord(data);
}

}  // namespace lf
