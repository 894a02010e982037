// The scenario kinds of the game: the reader of each "kind" a floor configuration's scenario entry
// may name. The floor driver builds its rooms' scenarios with them and `lanternfall-tool validate`
// refuses an entry whose kind is not among them.
#pragma once

#include <string>
#include <vector>

#include "scenarios/base/RoomScenarioConfig.h"

namespace lf {


// The readers of every kind the game knows; an entry without "kind" runs the base scenario of its
// type. A scenario folder adds its kinds here.
const RoomScenarioConfigs::Kinds& GameScenarioKinds();

// Adds to errors, under file and the entry's field ("Levels/Level3.json.scenarios[2].kind"), each
// scenario entry of a kind that `kinds` does not know, and each error of the kind's reader.
void ValidateScenarioKinds(const DungeonLevelConfig& config, const RoomScenarioConfigs::Kinds& kinds,
                           const std::string& file, JsonErrors& errors);

}  // namespace lf
