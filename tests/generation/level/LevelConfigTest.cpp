// Floor configurations: reading with errors that name file and field, the content checks, the
// template and scenario lookups, and the shipped files.
#include "generation/level/DungeonLevelConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "generation/level/LevelConfigValidation.h"
#include "platform/resources/Resources.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

// The base document of these tests, with every field set. Other tests change it by replacing exact
// fragments of this text, so a change of spacing or order here can break their search strings.
constexpr const char* VALID = R"({
  "setting": {"id": "level3.title", "rooms": ["A", "B"], "startRooms": ["S"], "bossRooms": [],
              "ambientColor": "#ff800080", "energyConsuming": 1.5},
  "mazeConfig": {"gridSize": 10, "keyRooms": 4, "maxRooms": 12},
  "scenarios": [{"type": 0}, {"type": 2, "waves": 3}, {"type": 3}],
  "specialRoom": {"template": "CavesLavaQuest", "type": 3, "mask": 1}
})";

// The temporary stream is destroyed at the end of its statement, which flushes and closes the file
// before anything reads it.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// Loads `text` as content/Levels/Level1.json through the resources, as the game does.
std::shared_ptr<const DungeonLevelConfig> Load(const std::string& text, JsonErrors& errors) {
  // The folder and the Resources are locals that end with this call; the returned shared pointer
  // keeps the configuration alive after them. On a failed read it is null and the errors hold the
  // reason.
  test::TempDir dir;
  Write(dir.path() / "Levels" / "Level1.json", text);
  Resources resources(dir.path());
  return resources.Load<DungeonLevelConfig>("Levels/Level1", errors);
}

// Changes the first occurrence only, in a copy of the text. A fragment that isn't found fails the
// test, because the unchanged document would otherwise be loaded and the case would check nothing
// of its own.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(DungeonLevelConfigTest, ReadsEveryField) {
  JsonErrors errors;
  const auto config = Load(VALID, errors);
  ASSERT_TRUE(config) << errors.First();
  EXPECT_EQ(config->setting.id, "level3.title");
  EXPECT_EQ(config->setting.rooms, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(config->setting.startRooms, (std::vector<std::string>{"S"}));
  EXPECT_TRUE(config->setting.bossRooms.empty());
  EXPECT_FLOAT_EQ(config->setting.ambientColor.r, 1.0f);
  // The hex pair 80 is 128, so the channel is 128 / 255, about 0.502. The fourth pair of the
  // colour is alpha.
  EXPECT_FLOAT_EQ(config->setting.ambientColor.g, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(config->setting.ambientColor.a, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(config->setting.energyConsuming, 1.5f);
  // In the order grid size, key rooms, room budget.
  EXPECT_EQ(config->mazeConfig, (DungeonGeneratorConfig{10, 4, 12}));
  ASSERT_EQ(config->scenarios.size(), 3u);
  EXPECT_EQ(config->scenarios[1].type, RoomTemplateType::Boss);
  EXPECT_EQ(config->scenarios[1].config.value("waves", 0), 3);  // kept whole for the scenarios
  ASSERT_TRUE(config->specialRoom);
  EXPECT_EQ(config->specialRoom->name, "CavesLavaQuest");
  EXPECT_EQ(config->specialRoom->type, RoomTemplateType::Quest);
  EXPECT_EQ(config->specialRoom->mask, 1);

  JsonErrors none;
  // An explicit null is accepted and means a floor without a special room.
  const auto plain = Load(Replace(VALID, R"("specialRoom": {"template": "CavesLavaQuest", "type": 3, "mask": 1})",
                                  R"("specialRoom": null)"),
                          none);
  ASSERT_TRUE(plain) << none.First();
  EXPECT_FALSE(plain->specialRoom);
  // The value when nothing was read: energy is used at the normal rate of 1.
  EXPECT_FLOAT_EQ(DungeonLevelConfig().setting.energyConsuming, 1.0f);
}

TEST(DungeonLevelConfigTest, ErrorsNameTheFileAndTheField) {
  struct Case {
    std::string from, to, error;
  };
  // Each case damages one spot of VALID and expects the full path to it. List positions count from
  // 0, so the third scenario is scenarios[2]. A number of the wrong kind is refused, not
  // converted: 12.5 rooms is an error, not 12.
  const Case cases[] = {
      {R"("mazeConfig": {"gridSize": 10, "keyRooms": 4, "maxRooms": 12},)", "",
       "Levels/Level1.json.mazeConfig: missing"},
      {R"("gridSize": 10)", R"("gridSize": "ten")", "Levels/Level1.json.mazeConfig.gridSize: expected a number"},
      {R"("maxRooms": 12)", R"("maxRooms": 12.5)", "Levels/Level1.json.mazeConfig.maxRooms: expected an integer"},
      {R"({"type": 3}])", R"({"type": 9}])", "Levels/Level1.json.scenarios[2].type: value 9 outside 0..5"},
      {R"("mask": 1})", R"("mask": 16})", "Levels/Level1.json.specialRoom.mask: value 16 outside 1..15"},
      {R"("template": "CavesLavaQuest", )", "", "Levels/Level1.json.specialRoom.template: missing"},
      {R"("#ff800080")", R"("orange")",
       "Levels/Level1.json.setting.ambientColor: expected a colour \"#rrggbb\" or \"#rrggbbaa\""},
      {R"(["A", "B"])", R"(["A", 3])", "Levels/Level1.json.setting.rooms[1]: expected a room template name"},
      {R"("id": "level3.title", )", "", "Levels/Level1.json.setting.id: missing"},
  };
  for (const Case& c : cases) {
    JsonErrors errors;
    EXPECT_FALSE(Load(Replace(VALID, c.from, c.to), errors)) << c.error;
    // Compares the whole message, so a change in its wording shows up here as well as a wrong
    // path.
    EXPECT_EQ(errors.First(), c.error);
  }
  JsonErrors errors;
  // With an array at the top there is no field to name, so the message carries the file alone.
  EXPECT_FALSE(Load("[1, 2]", errors));
  EXPECT_EQ(errors.First(), "Levels/Level1.json: expected an object");
}

// These configurations are well formed and differ from a valid one in their values. Each case
// edits the parsed structure directly, which also allows values that the reader would refuse.
TEST(DungeonLevelConfigTest, ValidationRefusesWhatCannotMakeAPlayableFloor) {
  struct Case {
    const char* name;
    std::function<void(DungeonLevelConfig&)> change;
    int floor;
    std::string error;  // the first error
  };
  // The floor is an index from 0, so index 2 belongs to Level3. The path given to the validation
  // only labels the messages, which is why floors -1 and 15 are also reported under Level3.
  const Case cases[] = {
      {"valid", [](DungeonLevelConfig&) {}, 2, ""},
      {"budget 0", [](DungeonLevelConfig& c) { c.mazeConfig.maxRooms = 0; }, 2,
       "Levels/Level3.json.mazeConfig.maxRooms: the room budget must be positive, found 0"},
      {"negative budget", [](DungeonLevelConfig& c) { c.mazeConfig.maxRooms = -4; }, 2,
       "Levels/Level3.json.mazeConfig.maxRooms: the room budget must be positive, found -4"},
      {"floor above", [](DungeonLevelConfig&) {}, -1, "Levels/Level3.json: floor index -1 outside 0..14"},
      {"floor below", [](DungeonLevelConfig&) {}, 15, "Levels/Level3.json: floor index 15 outside 0..14"},
      {"small grid", [](DungeonLevelConfig& c) { c.mazeConfig.gridSize = 4; }, 2,
       "Levels/Level3.json.mazeConfig.gridSize: value 4 outside 5..64"},
      {"no key room", [](DungeonLevelConfig& c) { c.mazeConfig.keyRooms = 0; }, 2,
       "Levels/Level3.json.mazeConfig.keyRooms: at least 1 key room is needed, found 0"},
      {"too many key rooms", [](DungeonLevelConfig& c) { c.mazeConfig.keyRooms = 40; }, 2,
       "Levels/Level3.json.mazeConfig.keyRooms: value 40 outside 1..32"},
      {"two doors", [](DungeonLevelConfig& c) { c.specialRoom->mask = 5; }, 2,
       "Levels/Level3.json.specialRoom.mask: the special room needs exactly one door (mask 1, 2, 4 or 8), found 5"},
      {"no scenario", [](DungeonLevelConfig& c) { c.scenarios.pop_back(); }, 2,
       "Levels/Level3.json.scenarios: no scenario of the special room's type 3"},
      {"negative energy", [](DungeonLevelConfig& c) { c.setting.energyConsuming = -1.0f; }, 2,
       "Levels/Level3.json.setting.energyConsuming: must not be negative"},
      // The Start and Boss rooms are drawn from the key rooms, and a special room takes the key
      // point on its side: an additional exit on floor 4 needs three.
      {"too few key rooms for an additional exit",
       [](DungeonLevelConfig& c) {
         // Only two key rooms, with the special room turned into an exit.
         c.mazeConfig.keyRooms = 2;
         c.specialRoom->type = RoomTemplateType::Exit;
         // A special room without a scenario of its type is an error too, as the "no scenario"
         // case shows. Adding one keeps the key rooms the only thing wrong.
         c.scenarios.push_back({RoomTemplateType::Exit, Json::object()});
       },
       3,
       "Levels/Level3.json.mazeConfig.keyRooms: this floor needs at least 3 key rooms (a Start and a Boss room "
       "and the exit's side), found 2"},
      {"too few key rooms for a quest floor", [](DungeonLevelConfig& c) { c.mazeConfig.keyRooms = 2; }, 2,
       "Levels/Level3.json.mazeConfig.keyRooms: this floor needs at least 3 key rooms"},
      {"too few key rooms for a plain floor",
       [](DungeonLevelConfig& c) {
         // Without a special room no side has to be kept for it, so the need drops from 3 key
         // rooms to 2, and 1 is still too few.
         c.specialRoom.reset();
         c.mazeConfig.keyRooms = 1;
       },
       2, "Levels/Level3.json.mazeConfig.keyRooms: this floor needs at least 2 key rooms (a Start and a Boss room)"},
      // The final floor has no Boss: a Start room and the final room's side.
      {"enough key rooms for the final floor", [](DungeonLevelConfig& c) { c.mazeConfig.keyRooms = 2; }, 14, ""},
      // Enough key points, but a budget too small to lay a branch to any of them.
      {"no floor", [](DungeonLevelConfig& c) { c.mazeConfig.maxRooms = 1; }, 2,
       "Levels/Level3.json.mazeConfig: no floor after 100 layouts"},
  };
  JsonErrors loadErrors;
  const auto loaded = Load(VALID, loadErrors);
  ASSERT_TRUE(loaded);
  for (const Case& c : cases) {
    // A copy for each case, so that one case's change can't leak into the next; the loaded object
    // is const and stays as it was.
    DungeonLevelConfig config = *loaded;
    c.change(config);
    JsonErrors errors;
    ValidateLevelConfig(config, c.floor, "Levels/Level3.json", errors);
    // Compares only as many characters as the case gives, so an expected message may stop early,
    // as the quest floor's does.
    EXPECT_EQ(errors.First().substr(0, c.error.size()), c.error) << c.name;
    // An empty expectation matches any message, because a prefix of length 0 is always equal. The
    // valid cases therefore have to ask for ok() as well.
    if (c.error.empty()) {
      EXPECT_TRUE(errors.ok()) << c.name << ": " << errors.First();
    }
  }
}

TEST(DungeonLevelConfigTest, EveryFloorNeedsItsFileAndNoOtherFileIsAFloor) {
  test::TempDir dir;
  // Starts from the shipped floors and spoils four of them, so each expected error comes from one
  // of the changes below and the untouched files must add none.
  std::filesystem::copy(test::ContentDir() / "Levels", dir.path() / "Levels");
  std::filesystem::remove(dir.path() / "Levels" / "Level15.json");
  // A valid floor under a number beyond the last one: its name alone must get it reported.
  std::filesystem::copy_file(dir.path() / "Levels" / "Level14.json", dir.path() / "Levels" / "Level16.json");
  // Readable, but refused by the validation, whereas the lone brace in Level5 already fails to
  // parse. Both kinds of error must end up in the same list.
  Write(dir.path() / "Levels" / "Level2.json", Replace(VALID, R"("maxRooms": 12)", R"("maxRooms": 0)"));
  Write(dir.path() / "Levels" / "Level5.json", "{");
  Resources resources(dir.path());
  const std::vector<std::string> errors = ValidateLevelConfigs(resources);
  // Asserted, because the lines below index into the list. The order is part of the check: floors
  // by number, so Level5 comes before Level15, and then the files that are no floor.
  ASSERT_EQ(errors.size(), 4u) << ::testing::PrintToString(errors);
  EXPECT_EQ(errors[0], "Levels/Level2.json.mazeConfig.maxRooms: the room budget must be positive, found 0");
  // Finding the text at position 0 means the message starts with it. The rest is the parser's own
  // wording and is left open.
  EXPECT_EQ(errors[1].rfind("Levels/Level5.json: ", 0), 0u) << errors[1];
  EXPECT_EQ(errors[2], "Levels/Level15.json: missing floor configuration");
  EXPECT_EQ(errors[3], "Levels/Level16.json: not a floor configuration (floors are Level1 to Level15)");
}

TEST(DungeonLevelConfigTest, TheShippedFloorsAreValid) {
  Resources resources(test::ContentDir());
  // Compared with an empty list so that a failure prints the errors themselves.
  EXPECT_EQ(ValidateLevelConfigs(resources), std::vector<std::string>());
}

TEST(DungeonLevelConfigTest, ScenarioLookupsFindTheFirstEntryOfAType) {
  DungeonLevelConfig config;
  // Two Boss entries, told apart by n: index 1 and n = 1 show that the first one wins.
  config.scenarios = {{RoomTemplateType::Universal, Json::object()},
                      {RoomTemplateType::Boss, Json::object({{"n", 1}})},
                      {RoomTemplateType::Boss, Json::object({{"n", 2}})}};
  EXPECT_EQ(config.GetScenarioIndexByType(RoomTemplateType::Boss), 1);
  // A type with no entry gives -1 from the index lookup and null from the config lookup, so
  // callers have to check before using either.
  EXPECT_EQ(config.GetScenarioIndexByType(RoomTemplateType::Exit), -1);
  ASSERT_NE(config.GetScenarioConfigByType(RoomTemplateType::Boss), nullptr);
  EXPECT_EQ(config.GetScenarioConfigByType(RoomTemplateType::Boss)->config.value("n", 0), 1);
  EXPECT_EQ(config.GetScenarioConfigByType(RoomTemplateType::Potral), nullptr);
  // Floor indexes start at 0 and file names at 1. The path has no extension.
  EXPECT_EQ(DungeonLevelConfig::ResourcePath(0), "Levels/Level1");
  EXPECT_EQ(DungeonLevelConfig::ResourcePath(14), "Levels/Level15");
}

TEST(LevelSettingTest, FindRoomPrefersTheRoleListsThenTheGeneralRooms) {
  // The std::less<> comparator lets find take the string_view as it is, without building a
  // std::string for each lookup.
  const std::map<std::string, int, std::less<>> masks = {{"Room5", 5},  {"Room5b", 5}, {"Room9", 9},
                                                         {"Start5", 5}, {"Boss9", 9},  {"Boss5", 5}};
  // Stands in for the templates' door masks and gives nullopt for a name it doesn't know.
  const LevelSetting::DoorMaskLookup doorMask = [&](std::string_view name) -> std::optional<int> {
    const auto found = masks.find(name);
    return found == masks.end() ? std::nullopt : std::optional<int>(found->second);
  };
  LevelSetting setting;
  // "Missing" has no mask and stands first on purpose: the search must pass over it and go on to
  // Room5. Room5 and Room5b share mask 5, so the earlier entry is expected.
  setting.rooms = {"Missing", "Room5", "Room5b", "Room9"};
  setting.startRooms = {"Start5"};
  setting.bossRooms = {"Boss9", "Boss5"};
  using Type = Data::Room::Type;
  struct Case {
    int mask;
    Type type;
    std::optional<std::string> found;
  };
  // Mask 9 for a Start room finds only Start5 in the role list and falls back to Room9. Mask 5 for
  // a Boss room passes over Boss9 and takes Boss5. A Key room has no list of its own here and gets
  // a general room, and mask 3 fits nothing at all.
  const Case cases[] = {
      {5, Type::Default, "Room5"}, {5, Type::Start, "Start5"}, {9, Type::Start, "Room9"},     {5, Type::Boss, "Boss5"},
      {9, Type::Boss, "Boss9"},    {5, Type::Key, "Room5"},    {3, Type::Boss, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(setting.FindRoom(c.mask, c.type, doorMask), c.found) << c.mask << " " << static_cast<int>(c.type);
  }
}

}  // namespace
}  // namespace lf
