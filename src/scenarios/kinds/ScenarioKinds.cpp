#include "scenarios/kinds/ScenarioKinds.h"

#include "generation/level/DungeonLevelConfig.h"
#include "platform/json/JsonReader.h"

namespace lf {

const RoomScenarioConfigs::Kinds& GameScenarioKinds() {
  static const RoomScenarioConfigs::Kinds kinds;
  return kinds;
}

void ValidateScenarioKinds(const DungeonLevelConfig& config, const RoomScenarioConfigs::Kinds& kinds,
                           const std::string& file, JsonErrors& errors) {
  // Reading them as the floor driver does reports the unknown kinds and the readers' errors.
  RoomScenarioConfigs::FromLevel(config, kinds, errors, file);
}

}  // namespace lf
