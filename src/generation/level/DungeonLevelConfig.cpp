/*
 * Reads one floor's configuration from JSON and looks up its room scenarios by type. Read hands
 * the setting and maze parts to their own readers and gathers the scenarios and the optional
 * special room itself. Problems go to the reader's error list, so a returned record does not by
 * itself show that reading succeeded.
 */
#include "generation/level/DungeonLevelConfig.h"

namespace lf {
namespace {

// The largest type number Read passes to IntIn as allowed; an enumerator placed after Potral needs
// this bound moved with it.
constexpr int LAST_ROOM_TYPE = static_cast<int>(RoomTemplateType::Potral);

}  // namespace

std::string DungeonLevelConfig::ResourcePath(int floorIndex) { return "Levels/Level" + std::to_string(floorIndex + 1); }

// The pointer leads into `scenarios`, so it holds only while that vector is unchanged and the
// config is alive.
const ScenarioConfigEntry* DungeonLevelConfig::GetScenarioConfigByType(RoomTemplateType type) const {
  const int index = GetScenarioIndexByType(type);
  return index < 0 ? nullptr : &scenarios[static_cast<std::size_t>(index)];
}

int DungeonLevelConfig::GetScenarioIndexByType(RoomTemplateType type) const {
  for (std::size_t i = 0; i < scenarios.size(); ++i) {
    if (scenarios[i].type == type) return static_cast<int>(i);
  }
  return -1;
}

DungeonLevelConfig DungeonLevelConfig::Read(const JsonReader& reader) {
  DungeonLevelConfig config;
  if (!reader.value().is_object()) {
    reader.Error("expected an object");
    return config;
  }
  config.setting = LevelSetting::Read(reader.Object("setting", Presence::Required));
  config.mazeConfig = DungeonGeneratorConfig::Read(reader.Object("mazeConfig", Presence::Required));
  reader.Array("scenarios", [&](const JsonReader& entry, std::size_t) {
    // A non-object entry is reported and left out, so later entries move up and indices into
    // `scenarios` can differ from positions in the JSON array.
    if (!entry.value().is_object()) {
      entry.Error("expected an object");
      return;
    }
    ScenarioConfigEntry scenario;
    scenario.type = static_cast<RoomTemplateType>(entry.IntIn("type", 0, LAST_ROOM_TYPE, 0, Presence::Required));
    scenario.config = entry.value();
    config.scenarios.push_back(std::move(scenario));
  });
  // A missing or null specialRoom: the floor has none.
  if (reader.Has("specialRoom") && !reader.value().find("specialRoom")->is_null()) {
    const JsonReader special = reader.Object("specialRoom");
    SpecialRoomTemplate room;
    room.name = special.String("template", "", Presence::Required);
    room.type = static_cast<RoomTemplateType>(special.IntIn("type", 0, LAST_ROOM_TYPE, 0, Presence::Required));
    // Door combinations such as 3 (1 + 2, two doors) are within this range; ValidateLevelConfig
    // narrows it to a single door.
    room.mask = special.IntIn("mask", 1, 15, 1, Presence::Required);
    config.specialRoom = std::move(room);
  }
  return config;
}

}  // namespace lf
