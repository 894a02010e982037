/*
 * Links a scenario to its room and picks which scenario a room gets. FromLevel turns the floor's
 * entries into configurations, whose CreateScenario can add a scenario component to the room's
 * node. Init then stores the room, which the other scenario methods read through a weak reference,
 * so they allow for its being gone. Saved state travels as text in the room record's cache,
 * written by StoreRecord and read by SavedText.
 */
#include "scenarios/base/RoomScenario.h"

#include "level/rooms/Room.h"
#include "platform/log/Log.h"
#include "scenarios/base/RoomScenarioConfig.h"

namespace lf {

void RoomScenario::Init(Room& room, const RoomScenarioConfig& scenarioConfig) {
  room_ = &room;
  SetBackgroundTheme(scenarioConfig.normalClip);
}

// A room that is gone counts as empty, so teleporting is allowed then.
bool RoomScenario::isTeleportAvailable() const {
  const Room* current = room_.Get();
  return !current || current->creatureCount() == 0;
}

void RoomScenario::Save() {
  Release();
  // The hero's own state is written by the floor driver's save point right after this.
}

// Empty text stands for a missing room, record or cache alike, and LoadRecord then returns
// nothing.
std::string RoomScenario::SavedText() const {
  const Room* current = room_.Get();
  if (!current || !current->data() || !current->data()->cache) return {};
  return current->data()->cache->data;
}

void RoomScenario::StoreRecord(const Data::Scenario& record) {
  Room* current = room_.Get();
  if (!current || !current->data()) return;
  // A room that was never saved has no cache yet. An existing cache is kept and just its text is
  // replaced.
  if (!current->data()->cache) current->data()->cache = Data::Room::Cache{};
  current->data()->cache->data = record.Save();
}

void RoomScenario::LogUnreadRecord(const std::string& error) const {
  const Room* current = room_.Get();
  Log::Info("Room " + std::to_string(current ? current->id() : 0) + ": saved scenario not read: " + error);
}

Node* RoomScenario::heroNode() const {
  const Room* current = room_.Get();
  return current ? current->GetHero() : nullptr;
}

RoomScenario* RoomScenarioConfig::CreateScenario(Room& /*room*/) const { return nullptr; }

// The present value is the default, so a clip set earlier survives a missing field.
void RoomScenarioConfig::ReadBase(const JsonReader& reader) { normalClip = reader.String("normalClip", normalClip); }

RoomScenario* BaseRoomScenarioConfig::CreateScenario(Room& room) const {
  return room.node().AddComponent<RoomScenario>();
}

RoomScenarioConfigs RoomScenarioConfigs::BasePerType() {
  RoomScenarioConfigs configs;
  // Relies on the room types running from 0 without gaps, with Potral as the last.
  for (int type = 0; type <= static_cast<int>(Room::Type::Potral); ++type) {
    configs.Add(std::make_unique<BaseRoomScenarioConfig>(static_cast<Room::Type>(type)));
  }
  return configs;
}

RoomScenarioConfigs RoomScenarioConfigs::FromLevel(const DungeonLevelConfig& level, const Kinds& kinds,
                                                   JsonErrors& errors, const std::string& path) {
  RoomScenarioConfigs configs;
  for (std::size_t i = 0; i < level.scenarios.size(); ++i) {
    const ScenarioConfigEntry& entry = level.scenarios[i];
    const JsonReader reader(entry.config, errors, path + ".scenarios[" + std::to_string(i) + "]");
    std::unique_ptr<RoomScenarioConfig> config;
    if (reader.Has("kind")) {
      const std::string kind = reader.String("kind");
      if (auto it = kinds.find(kind); it != kinds.end()) {
        config = it->second(reader);
      } else {
        reader.FieldError("kind", "no scenario kind \"" + kind + "\"");
      }
    }
    // Covers an entry without a kind, an unknown kind and a reader that returned nothing. Each
    // entry thus yields one configuration, and index i here matches level.scenarios[i].
    if (!config) config = std::make_unique<BaseRoomScenarioConfig>(entry.type);
    config->ReadBase(reader);
    configs.Add(std::move(config));
  }
  return configs;
}

const RoomScenarioConfig* RoomScenarioConfigs::At(int index) const {
  if (index < 0 || index >= static_cast<int>(configs_.size())) return nullptr;
  return configs_[static_cast<std::size_t>(index)].get();
}

// An absent type gives index -1, which At turns into nullptr.
const RoomScenarioConfig* RoomScenarioConfigs::GetByType(Room::Type type) const { return At(GetIndexByType(type)); }

int RoomScenarioConfigs::GetIndexByType(Room::Type type) const {
  for (std::size_t i = 0; i < configs_.size(); ++i) {
    if (configs_[i]->type() == type) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace lf
