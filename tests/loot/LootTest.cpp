// Loot tables: the chance roll, weighted draws with and without putting back, and their content
// checks.
#include <algorithm>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "loot/tables/Loot.h"
#include "platform/random/Random.h"

namespace lf {
namespace {

// Sets the three fields that the draws below depend on and leaves the others of Loot at their
// defaults. The list is taken by value and moved in, so callers can write it inline.
Loot Table(float chance, int count, std::vector<Loot::Element> items) {
  Loot loot;
  loot.chance = chance;
  loot.count = count;
  loot.items = std::move(items);
  return loot;
}

TEST(LootTest, ChanceZeroNeverDropsAndChanceOneAlwaysDrawsCountTimes) {
  const Loot never = Table(0.0f, 3, {{"A", 1.0f}});
  const Loot always = Table(1.0f, 3, {{"A", 1.0f}, {"B", 2.0f}});
  // A new generator for each seed makes a failure repeatable from the seed in its message. The
  // draws with chance 0 come first from the same generator and must not affect the size of the
  // last one.
  for (std::uint64_t seed = 1; seed <= 2000; ++seed) {
    Random random(seed);
    ASSERT_TRUE(never.Drop(random).empty()) << "seed " << seed;
    ASSERT_TRUE(never.DropUnique(random).empty()) << "seed " << seed;
    ASSERT_EQ(always.Drop(random).size(), 3u) << "seed " << seed;
  }
}

TEST(LootTest, DropPutsBackAndDropUniqueDoesNot) {
  // With weights 3 and 1, A comes up in three of four draws, so A twice has a chance of 9/16 for
  // each seed and should show within 500 seeds. Without putting back, two draws from two items
  // must give both.
  const Loot loot = Table(1.0f, 2, {{"A", 3.0f}, {"B", 1.0f}});
  bool sawTwice = false;
  for (std::uint64_t seed = 1; seed <= 500; ++seed) {
    Random random(seed);
    std::vector<std::string> drop = loot.Drop(random);
    sawTwice = sawTwice || (drop == std::vector<std::string>{"A", "A"});
    std::vector<std::string> unique = loot.DropUnique(random);
    ASSERT_EQ(unique.size(), 2u);
    ASSERT_NE(unique[0], unique[1]) << "seed " << seed;
  }
  EXPECT_TRUE(sawTwice) << "the same template can come out twice with putting back";

  // Five draws are asked for but there is one item, so the unique draw ends early with that item
  // instead of repeating it or failing.
  const Loot single = Table(1.0f, 5, {{"Only", 1.0f}});
  Random random(3);
  EXPECT_EQ(single.DropUnique(random), std::vector<std::string>{"Only"});
}

TEST(LootTest, EmptyTablesZeroCountsAndZeroWeightsGiveNothing) {
  Random random(11);
  EXPECT_TRUE(Table(1.0f, 3, {}).Drop(random).empty());
  EXPECT_TRUE(Table(1.0f, 0, {{"A", 1.0f}}).Drop(random).empty());
  EXPECT_TRUE(Table(1.0f, 4, {{"A", 0.0f}}).Drop(random).empty()) << "a walk that picks nothing yields nothing";
  // Fifty draws give an item of weight 0 many chances to slip through beside one that can be
  // drawn.
  const Loot mixed = Table(1.0f, 50, {{"Never", 0.0f}, {"B", 1.0f}});
  for (const std::string& item : mixed.Drop(random)) EXPECT_EQ(item, "B");
}

TEST(LootTest, TheSameSeedDrawsTheSameLoot) {
  const Loot loot = Table(0.7f, 4, {{"A", 1.0f}, {"B", 2.0f}, {"C", 0.5f}});
  Random first(42), second(42);
  EXPECT_EQ(loot.Drop(first), loot.Drop(second));
  // Also shows that both generators stand at the same place after the first draw. The chance of
  // 0.7 may give an empty result, but then it does so for both.
  EXPECT_EQ(loot.DropUnique(first), loot.DropUnique(second));
}

TEST(LootTest, ReadingNamesEveryBadField) {
  const Json json = Json::parse(R"({"range": -1, "count": -2, "chance": 1.5, "minQuality": "Purple",
                                    "items": [{"item": "A", "weight": -1}, {"weight": 2}]})");
  JsonErrors errors;
  Loot::Read(JsonReader(json, errors, "loot/LootTables.json.tables[0]"));
  std::set<std::string> paths;
  // The reader goes on after a bad field, so one pass collects all six. A set of paths makes the
  // check independent of the order in which they are reported; further errors would not fail it.
  for (const JsonError& error : errors.all()) paths.insert(error.path);
  for (const char* field : {"range", "count", "chance", "minQuality", "items[0].weight", "items[1].item"}) {
    EXPECT_TRUE(paths.count(std::string("loot/LootTables.json.tables[0].") + field)) << field;
  }

  JsonErrors fine;
  // A chance of exactly 0 is within the allowed range, and the quality name is one the reader
  // knows, unlike "Purple" above.
  const Json good = Json::parse(R"({"range": 2, "count": 1, "chance": 0, "minQuality": "Violet",
                                    "items": [{"item": "A", "weight": 1}]})");
  const Loot loot = Loot::Read(JsonReader(good, fine, "x"));
  EXPECT_TRUE(fine.ok()) << fine.First();
  EXPECT_EQ(loot.minQuality, ItemQuality::Violet);
}

}  // namespace
}  // namespace lf

#include "items/catalogue/ItemsResources.h"
#include "loot/tables/LootTables.h"
#include "platform/resources/Resources.h"
#include "quests/QuestValidation.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

// Runs the validators over the shipped content and turns each line they report into its own test
// failure, so one run shows all the problems.
TEST(LootContentTest, TheShippedLootAndQuestsNameOnlyKnownItems) {
  Resources resources(test::ContentDir());
  JsonErrors errors;
  std::shared_ptr<ItemsResources> catalogue = ItemsResources::Load(resources, errors);
  ASSERT_TRUE(catalogue) << errors.First();
  // A name counts as known if the catalogue has it as an item or if a template resource of that
  // name exists, because loot may name either.
  auto exists = [&](std::string_view name) {
    return catalogue->FindItemByName(name) != nullptr || resources.Exists("templates/" + std::string(name));
  };
  for (const std::string& line : ValidateLootContent(resources, exists)) ADD_FAILURE() << line;
  for (const std::string& line : ValidateQuestContent(resources, exists)) ADD_FAILURE() << line;
  JsonErrors read;
  auto tables = resources.Load<LootTables>(LootTables::PATH, read);
  ASSERT_TRUE(tables) << read.First();
  // The three looks must each have a table for rooms of the Waves type.
  for (const char* look : {"caves", "temple", "dungeon"}) EXPECT_NE(tables->Find(look, "Waves"), nullptr) << look;
}

TEST(LootContentTest, ValidationNamesTheFileAndFieldOfEachFault) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "loot");
  std::filesystem::create_directories(dir.path() / "templates");
  // Two faults in one table: the chance of 2 is above 1, and a count of 2 asks for draws from an
  // empty list.
  std::ofstream(dir.path() / "loot/LootTables.json")
      << R"({"tables": [{"name": "T", "look": "caves", "count": 2, "chance": 2, "items": []}]})";
  std::ofstream(dir.path() / "templates/ChestBad.json")
      << R"({"name": "ChestBad", "components": [{"type": "Chest", "loot": {"items": [{"item": "Ghost", "weight": 1}]}}]})";
  Resources resources(dir.path());
  // The lookup knows no names, so "Ghost" inside the chest template is sure to be reported.
  std::vector<std::string> lines = ValidateLootContent(resources, [](std::string_view) { return false; });
  // Looks for part of a line, so the test does not depend on the full wording or on the order of
  // the lines.
  auto has = [&](const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(has("loot/LootTables.json.tables[0].chance")) << testing::PrintToString(lines);
  EXPECT_TRUE(has("loot/LootTables.json.tables[0].items: drawn from"));
  EXPECT_TRUE(has("templates/ChestBad.json.components[0].loot.items[0].item: unknown item \"Ghost\""));
}

}  // namespace
}  // namespace lf
