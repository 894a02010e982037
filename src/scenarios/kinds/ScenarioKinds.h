// The scenario kinds of the game: the reader of each "kind" a floor configuration's scenario entry
// may name. The floor driver builds its rooms' scenarios with them and `lanternfall-tool validate`
// refuses an entry whose kind is not among them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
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

// Whether a name is known (a template, or an item of the catalogue or a template).
using ScenarioNameCheck = std::function<bool(std::string_view name)>;

// Adds to errors each name a floor's scenario entries give that content lacks: monsters, bosses,
// traps, triggers and levers must be templates (`isTemplate`), rewards, loot and laid-out items
// items (`isItem`). Errors name the entry's field ("Levels/Level3.json.scenarios[1].creatures[2]").
void ValidateScenarioReferences(const DungeonLevelConfig& config, const RoomScenarioConfigs::Kinds& kinds,
                                const ScenarioNameCheck& isTemplate, const ScenarioNameCheck& isItem,
                                const std::string& file, JsonErrors& errors);

}  // namespace lf
