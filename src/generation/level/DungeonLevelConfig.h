// The configuration of one dungeon floor, read from content/Levels/Level{n}.json (n = floor index + 1).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "generation/layout/DungeonGeneratorConfig.h"
#include "generation/level/LevelSetting.h"
#include "generation/level/RoomTemplateType.h"
#include "platform/json/Json.h"
#include "platform/json/JsonReader.h"

namespace lf {

// One room scenario configuration of the floor. Only its room type is read here; the whole entry is
// kept for the scenarios to read their own fields from.
struct ScenarioConfigEntry {
  RoomTemplateType type = RoomTemplateType::Universal;
  Json config = Json::object();
};

// The floor's special room template: its name, and until the room templates exist, the template's
// type and door mask as the floor configuration states them.
struct SpecialRoomTemplate {
  std::string name;
  RoomTemplateType type = RoomTemplateType::Universal;
  int mask = 0;  // 1 << direction of its single door
};

struct DungeonLevelConfig {
  // Resource path of a floor: "Levels/Level{n}" with n counted from 1.
  static std::string ResourcePath(int floorIndex);

  LevelSetting setting;
  DungeonGeneratorConfig mazeConfig;
  std::vector<ScenarioConfigEntry> scenarios;  // one per room type that appears on the floor
  std::optional<SpecialRoomTemplate> specialRoom;

  // The first entry of `scenarios` of that room type, or nothing.
  const ScenarioConfigEntry* GetScenarioConfigByType(RoomTemplateType type) const;
  // The index of that entry, or -1.
  int GetScenarioIndexByType(RoomTemplateType type) const;

  // Reads the record; every error names the file and field. Ranges beyond the field types are
  // checked by ValidateLevelConfig.
  static DungeonLevelConfig Read(const JsonReader& reader);
};

}  // namespace lf
