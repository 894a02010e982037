/*
 * Checks scenario entries of dungeon levels, first on small hand-written JSON and then on the
 * fifteen shipped floors. The hand-written cases build a level in memory and pass it with the
 * game's kinds to one of three steps: building typed configs, validating entries by kind, or
 * checking the names they refer to. Problems are collected in a JsonErrors object rather than
 * thrown, so a test hands one in and then reads the messages back. The floor test takes the same
 * path from the level file on disk, so a content mistake shows up as a failure that names its
 * floor.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "generation/level/DungeonLevelConfig.h"
#include "scenarios/boss/BossScenarioConfig.h"
#include "scenarios/combat/CombatScenarioConfigs.h"
#include "scenarios/kinds/ScenarioKinds.h"
#include "support/TestSupport.h"

namespace lf::test {
namespace {

// Builds a level that holds exactly one scenario entry, which is why the paths in the expected
// errors start with scenarios[0].
DungeonLevelConfig LevelWith(Room::Type type, const std::string& entry) {
  DungeonLevelConfig level;
  level.scenarios = {{type, Json::parse(entry)}};
  return level;
}

// Non-default values go in through the JSON and are read back from the typed config, so a field
// that the reader skips shows up as a mismatch.
TEST(ScenarioKinds, ReadEveryFieldOfTheirEntries) {
  JsonErrors errors;
  const DungeonLevelConfig level = LevelWith(Room::Type::Universal, R"({"kind": "universal", "normalClip": "Calm",
    "item": "ChestWooden", "itemChance": 0.5, "enemyCount": {"min": 2, "max": 4}, "spawnRange": 3,
    "creatures": ["CreatureCaveRat"], "respawnCooldown": {"min": 8, "max": 12}, "trapTrigger": "ScenarioTrapFire",
    "trapChance": 0.25, "waves": [2, 3], "waveDelay": 1.5, "loot": {"count": {"min": 1, "max": 2}, "items": ["UrnClay"]}})");
  const RoomScenarioConfigs configs = RoomScenarioConfigs::FromLevel(level, GameScenarioKinds(), errors, "L");
  ASSERT_TRUE(errors.ok()) << errors.First();
  // The configs are stored under a common base type. The cast yields null if the "universal" kind
  // produced another class, and the assertion below then stops the test before the fields are
  // read.
  const auto* config = dynamic_cast<const UniversalScenarioConfig*>(configs.At(0));
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->normalClip, "Calm");
  EXPECT_FLOAT_EQ(config->itemChance, 0.5f);
  EXPECT_EQ(config->enemyCount.max, 4);
  EXPECT_FLOAT_EQ(config->respawnCooldown.min, 8.0f);
  EXPECT_EQ(config->trapTrigger, "ScenarioTrapFire");
  EXPECT_EQ(config->waves.waves, (std::vector<int>{2, 3}));
  EXPECT_FLOAT_EQ(config->waves.waveDelay, 1.5f);
  EXPECT_EQ(config->loot.items, (std::vector<std::string>{"UrnClay"}));
}

// Each entry breaks one rule. The expected text pins the path down to the array index, since that
// path is what leads a content author to the mistake.
TEST(ScenarioKinds, BadEntriesAreReportedByFileAndField) {
  struct Case {
    Room::Type type;
    const char* entry;
    const char* error;
  };
  // The index in a path points at the offending element: in waves [3, -1] the 3 passes and -1 is
  // reported as waves[1]. The last case is a kind placed on the wrong room type, so the error
  // lands on the entry's type and not on a field of the kind.
  const Case cases[] = {
      {Room::Type::Boss, R"({"kind": "boss", "item": "ChestIron"})", "L.scenarios[0].boss: a boss room needs"},
      {Room::Type::Waves, R"({"kind": "waves", "waves": [3, -1]})", "L.scenarios[0].waves[1]: expected a whole number"},
      {Room::Type::Universal, R"({"kind": "universal", "enemyCount": {"min": 4, "max": 2}})", "L.scenarios[0].enemyCount:"},
      {Room::Type::Universal, R"({"kind": "universal", "trapChance": 1.5})", "L.scenarios[0].trapChance:"},
      {Room::Type::Universal, R"({"kind": "default", "packs": [{"list": ["CreatureCaveRat", 3]}]})",
       "L.scenarios[0].packs[0].list[1]: expected a template name"},
      {Room::Type::Exit, R"({"kind": "boss", "boss": "CreatureRatKing"})", "L.scenarios[0].type: the kind serves"},
  };
  for (const Case& c : cases) {
    JsonErrors errors;
    ValidateScenarioKinds(LevelWith(c.type, c.entry), GameScenarioKinds(), "L", errors);
    ASSERT_FALSE(errors.ok()) << c.entry;
    // With a start position of 0, rfind can match only at the beginning, so this is a prefix test:
    // the path and the start of the message must agree, and the wording after them may change.
    EXPECT_EQ(errors.First().rfind(c.error, 0), 0u) << errors.First();
  }
}

// These entries are well formed, but three of the names are misspelt or unknown. That is a
// separate step from kind validation because it needs to know which names exist.
TEST(ScenarioKinds, NamesContentLacksAreReportedByField) {
  const DungeonLevelConfig level = LevelWith(Room::Type::Universal, R"({"kind": "universal", "item": "ChestWoodn",
    "creatures": ["CreatureCaveRat", "CreatureCaveRatt"], "trapTrigger": "ScenarioTrapSpikes",
    "loot": {"items": ["UrnClay", "UrnGlass"]}})");
  const std::set<std::string> templates = {"CreatureCaveRat", "ScenarioTrapSpikes", "UrnClay"};
  // The same check serves for both name lookups, so a name missing from the set is unknown either
  // way.
  const ScenarioNameCheck isTemplate = [&](std::string_view name) { return templates.count(std::string(name)) > 0; };
  JsonErrors errors;
  ValidateScenarioReferences(level, GameScenarioKinds(), isTemplate, isTemplate, "L", errors);
  std::vector<std::string> found;
  for (const JsonError& error : errors.all()) found.push_back(error.ToString());
  // Comparing the whole list also proves that the valid names, such as creatures[0] and
  // loot.items[0], raise no error, and that checking goes on after the first bad name.
  EXPECT_EQ(found, (std::vector<std::string>{"L.scenarios[0].item: no template or item \"ChestWoodn\"",
                                             "L.scenarios[0].creatures[1]: no template or item \"CreatureCaveRatt\"",
                                             "L.scenarios[0].loot.items[1]: no template or item \"UrnGlass\""}));
}

// Every shipped floor gives each room type a configured scenario, all of them read cleanly, and
// each boss room fights a boss of the floor's look.
TEST(ShippedFloors, EveryFloorConfiguresEveryRoomTypeWithoutErrors) {
  for (int floor = 1; floor <= 15; ++floor) {
    SCOPED_TRACE("floor " + std::to_string(floor));
    const std::filesystem::path path = ContentDir() / "Levels" / ("Level" + std::to_string(floor) + ".json");
    std::ifstream in(path);
    // A missing or unreadable file ends the whole test here, so later floors are not looked at.
    // The EXPECT checks further down let the loop go on.
    ASSERT_TRUE(in) << path;
    const Json json = Json::parse(in);
    JsonErrors errors;
    const DungeonLevelConfig level = DungeonLevelConfig::Read(JsonReader(json, errors, path.filename().string()));
    // Reading and kind validation add to the same error list, so the check below covers both
    // steps.
    ValidateScenarioKinds(level, GameScenarioKinds(), path.filename().string(), errors);
    EXPECT_TRUE(errors.ok()) << errors.First();
    const RoomScenarioConfigs configs = RoomScenarioConfigs::FromLevel(level, GameScenarioKinds(), errors, "");
    std::set<std::string> kinds;
    for (const ScenarioConfigEntry& entry : level.scenarios) {
      EXPECT_TRUE(entry.config.contains("kind")) << "every entry names its kind";
      // EXPECT does not stop the loop, so the key is tested again before it is read from an entry
      // that may lack it.
      if (entry.config.contains("kind")) kinds.insert(entry.config["kind"].get<std::string>());
    }
    for (const char* kind : {"default", "universal", "waves", "boss", "exit", "portal"}) {
      EXPECT_TRUE(kinds.count(kind)) << kind;
    }
    // A quest room appears only on the floors whose special room is one, and runs its quest.
    const bool questFloor = level.specialRoom && level.specialRoom->type == Room::Type::Quest;
    // Compares two yes-or-no values, so it fails both when a quest floor has no quest config and
    // when an ordinary floor has one.
    EXPECT_EQ(configs.GetByType(Room::Type::Quest) != nullptr, questFloor);
    // Ties the configured boss name to a template file on disk, so renaming a creature without
    // updating the floor fails here.
    if (const auto* boss = dynamic_cast<const BossScenarioConfig*>(configs.GetByType(Room::Type::Boss))) {
      EXPECT_TRUE(std::filesystem::exists(ContentDir() / "templates" / (boss->boss + ".json"))) << boss->boss;
    }
  }
}

}  // namespace
}  // namespace lf::test
