// The content checks of the floor configurations, called by `lanternfall-tool validate`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "generation/level/DungeonLevelConfig.h"
#include "platform/json/JsonReader.h"

namespace lf {

class Resources;

// Adds to `errors`, each under `file` and the field: a floor index outside the game's floors, a
// grid side or key room count outside DungeonGeneratorConfig's ranges, fewer key rooms than the
// floor's roles need (Start and Boss, and the side of its special room), a non-positive room
// budget, a negative energy factor, a special room without exactly one door or without a scenario of its
// type, and a configuration from which the generator cannot make a floor (tried with a fixed seed).
void ValidateLevelConfig(const DungeonLevelConfig& config, int floorIndex, std::string_view file, JsonErrors& errors);

// Loads and checks Levels/Level1 … Level15 (a missing one is an error) and refuses any other file
// in Levels/. One line per problem, naming the file and field.
std::vector<std::string> ValidateLevelConfigs(Resources& resources);

}  // namespace lf
