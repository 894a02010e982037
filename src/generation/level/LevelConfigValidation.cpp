/*
 * Checks floor configurations in two stages: first the ranges and the agreement between fields,
 * then a real trial generation, which runs only if the earlier checks leave the generator
 * something to work with. ValidateLevelConfigs drives this floor by floor, loading each file
 * before checking its values, and then sweeps the directory for files that belong to no floor.
 * Findings of one floor gather in a shared JsonErrors and end up as text lines, so a single run
 * can report several problems.
 */
#include "generation/level/LevelConfigValidation.h"

#include <set>

#include "core/data/Data.h"
#include "generation/level/LevelGenerator.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"

namespace lf {
namespace {

// The seed of the trial generation: fixed, so validation gives the same answer every run.
constexpr std::uint64_t TRIAL_SEED = 1;

std::string Field(std::string_view file, std::string_view field) {
  return std::string(file) + "." + std::string(field);
}

// The key points a floor of that kind needs: its Start and Boss rooms are drawn from the key
// rooms, and a special room takes the key point on its side for itself.
struct KeyRoomNeed {
  int keyRooms;
  // Worded to fit inside the parentheses of the key room error message.
  const char* roles;
};

// Exit needs only two because the hero arrives in the Exit room and no Start is drawn; Final needs
// only two because that floor has no Boss.
KeyRoomNeed NeededKeyRooms(LevelGenerator::SpecialRoom kind) {
  using SpecialRoom = LevelGenerator::SpecialRoom;
  switch (kind) {
    case SpecialRoom::None: return {2, "a Start and a Boss room"};
    case SpecialRoom::Exit: return {2, "a Boss room and the exit's side"};
    case SpecialRoom::AdditionalExit: return {3, "a Start and a Boss room and the exit's side"};
    case SpecialRoom::Quest: return {3, "a Start and a Boss room and the quest room's side"};
    case SpecialRoom::Final: return {2, "a Start room and the final room's side"};
  }
  // Reached only for a value outside the enumerators. As the switch has no default label,
  // compilers can warn when a new kind is left out.
  return {2, "a Start and a Boss room"};
}

}  // namespace

void ValidateLevelConfig(const DungeonLevelConfig& config, int floorIndex, std::string_view file, JsonErrors& errors) {
  const int floorsCount = Data::Dungeon::LEVELS_COUNT;
  // A bad index is reported but does not end the checks: the field checks do not depend on it, and
  // the two steps that do test the range again.
  if (floorIndex < 0 || floorIndex >= floorsCount) {
    errors.Add(std::string(file),
               "floor index " + std::to_string(floorIndex) + " outside 0.." + std::to_string(floorsCount - 1));
  }
  const DungeonGeneratorConfig& maze = config.mazeConfig;
  // Cleared by findings that would make the trial generation pointless, so that one cause is not
  // reported a second time as a generator failure.
  bool generable = true;
  if (maze.gridSize < DungeonGeneratorConfig::MIN_GRID_SIZE || maze.gridSize > DungeonGeneratorConfig::MAX_GRID_SIZE) {
    errors.Add(Field(file, "mazeConfig.gridSize"), "value " + std::to_string(maze.gridSize) + " outside " +
                                                       std::to_string(DungeonGeneratorConfig::MIN_GRID_SIZE) + ".." +
                                                       std::to_string(DungeonGeneratorConfig::MAX_GRID_SIZE));
    generable = false;
  }
  if (maze.keyRooms < 1) {
    errors.Add(Field(file, "mazeConfig.keyRooms"),
               "at least 1 key room is needed, found " + std::to_string(maze.keyRooms));
    generable = false;
  } else if (maze.keyRooms > DungeonGeneratorConfig::MAX_KEY_ROOMS) {
    errors.Add(Field(file, "mazeConfig.keyRooms"), "value " + std::to_string(maze.keyRooms) + " outside 1.." +
                                                       std::to_string(DungeonGeneratorConfig::MAX_KEY_ROOMS));
    generable = false;
  }
  if (maze.maxRooms < 1) {
    errors.Add(Field(file, "mazeConfig.maxRooms"),
               "the room budget must be positive, found " + std::to_string(maze.maxRooms));
    generable = false;
  }
  // The need depends on the floor as well as the template. An exit template with keyRooms 2 passes
  // on floor index 0 (Exit needs 2) but is reported on index 1 (AdditionalExit needs 3).
  if (generable && floorIndex >= 0 && floorIndex < floorsCount) {
    const KeyRoomNeed need = NeededKeyRooms(LevelGenerator::ChooseSpecialRoom(config, floorIndex, floorsCount).specialRoom);
    if (maze.keyRooms < need.keyRooms) {
      errors.Add(Field(file, "mazeConfig.keyRooms"), "this floor needs at least " + std::to_string(need.keyRooms) +
                                                         " key rooms (" + need.roles + "), found " +
                                                         std::to_string(maze.keyRooms));
      generable = false;
    }
  }
  if (config.setting.energyConsuming < 0.0f) {
    errors.Add(Field(file, "setting.energyConsuming"), "must not be negative");
  }
  if (config.specialRoom) {
    const int mask = config.specialRoom->mask;
    // The accepted values are the single bits 1 << 0 to 1 << 3; a mask of 6 is 2 + 4, two doors,
    // and is reported.
    if (mask != 1 && mask != 2 && mask != 4 && mask != 8) {
      errors.Add(Field(file, "specialRoom.mask"),
                 "the special room needs exactly one door (mask 1, 2, 4 or 8), found " + std::to_string(mask));
    }
    if (config.GetScenarioIndexByType(config.specialRoom->type) < 0) {
      errors.Add(Field(file, "scenarios"), "no scenario of the special room's type " +
                                               std::to_string(static_cast<int>(config.specialRoom->type)));
    }
  }
  // The trial may draw up to MAX_ATTEMPTS layouts from the one seed. Passing shows that this seed
  // yields a floor, not that every seed does.
  if (generable && floorIndex >= 0 && floorIndex < floorsCount) {
    Random random(TRIAL_SEED);
    LevelGenerator generator;
    const LevelGenerationResult result = generator.GenerateFloor(config, floorIndex, floorsCount, random);
    if (!result.ok()) errors.Add(Field(file, "mazeConfig"), result.error);
  }
}

std::vector<std::string> ValidateLevelConfigs(Resources& resources) {
  std::vector<std::string> lines;
  std::set<std::string> floors;
  for (int index = 0; index < Data::Dungeon::LEVELS_COUNT; ++index) {
    const std::string path = DungeonLevelConfig::ResourcePath(index);
    // The sweep at the end compares these with the paths from List, so both must have the same
    // form: directory and name without ".json".
    floors.insert(path);
    if (!resources.Exists(path)) {
      lines.push_back(path + ".json: missing floor configuration");
      continue;
    }
    const std::string file = resources.DisplayName(path);
    std::string parseError;
    // Loading the raw JSON first gives a file that cannot be parsed a single line with the parse
    // error, and it never reaches the field checks.
    if (!resources.LoadJson(path, &parseError)) {
      lines.push_back(parseError);
      continue;
    }
    JsonErrors errors;
    // Without a config the value checks are skipped, but whatever loading put into `errors` is
    // still listed below.
    if (const auto config = resources.Load<DungeonLevelConfig>(path, errors)) {
      ValidateLevelConfig(*config, index, file, errors);
    }
    for (const JsonError& error : errors.all()) lines.push_back(error.ToString());
  }
  for (const std::string& path : resources.List("Levels", ".json")) {
    if (floors.count(path) == 0) {
      lines.push_back(resources.DisplayName(path) + ": not a floor configuration (floors are Level1 to Level" +
                      std::to_string(Data::Dungeon::LEVELS_COUNT) + ")");
    }
  }
  return lines;
}

}  // namespace lf
