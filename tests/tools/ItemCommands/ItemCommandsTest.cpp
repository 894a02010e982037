/*
 * Runs the tool's item and hero commands in process and checks their exit codes, text and JSON.
 * Calls go through one helper that empties both streams first, so a check reads the output of the
 * last command alone. The hero tests write a game text into a SQLite store in the test's own
 * temporary folder, the same folder the command is given, while the catalogue and rolls come from
 * the content folder.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "ItemCommands.h"
#include "core/data/Data.h"
#include "core/save/GameResources.h"
#include "platform/json/Json.h"
#include "platform/store_sqlite/SqliteStore.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

class ItemCommandsTest : public ::testing::Test {
 protected:
  int Items(std::vector<std::string> arguments) { return Run(arguments, RunItemsCommand); }
  int Hero(std::vector<std::string> arguments) { return Run(arguments, RunHeroCommand); }
  int Run(const std::vector<std::string>& arguments, int (*command)(const ToolContext&, const std::vector<std::string>&)) {
    out_.str("");
    err_.str("");
    ToolContext context{dir_.path(), test::ContentDir(), "lanternfall-tool", &out_, &err_};
    return command(context, arguments);
  }
  void StoreGame(const std::string& text) {
    auto store = SqliteStore::Open(dir_.path() / "lanternfall.db");
    ASSERT_TRUE(store);
    store->SetString(GameResources::DATA_KEY, text);
    ASSERT_TRUE(store->Flush());
  }

  test::TempDir dir_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(ItemCommandsTest, ListsTheCatalogue) {
  ASSERT_EQ(Items({"list", "--json"}), 0) << err_.str();
  const std::optional<Json> list = json::Parse(out_.str());
  ASSERT_TRUE(list && list->is_array());
  EXPECT_GE(list->size(), 60u);
  ASSERT_EQ(Items({"list"}), 0);
  EXPECT_NE(out_.str().find("ItemSwordRusty  Weapon MainHand  set Floors1to3 floors 1-3"), std::string::npos) << out_.str();
}

TEST_F(ItemCommandsTest, RollsAreReproducible) {
  ASSERT_EQ(Items({"roll", "--level", "14", "--seed", "5", "--count", "30", "--json"}), 0) << err_.str();
  const std::string first = out_.str();
  ASSERT_EQ(Items({"roll", "--level", "14", "--seed", "5", "--count", "30", "--json"}), 0);
  EXPECT_EQ(out_.str(), first);
  const Json rolled = *json::Parse(first);
  ASSERT_EQ(rolled.size(), 30u);
  EXPECT_TRUE(rolled[0]["record"]["recent"].get<bool>());
  // Another seed has to change the output; otherwise the equality above would also hold for a roll
  // that ignored its seed.
  ASSERT_EQ(Items({"roll", "--level", "14", "--seed", "6", "--count", "30", "--json"}), 0);
  EXPECT_NE(out_.str(), first);
  ASSERT_EQ(Items({"roll", "--level", "2", "--seed", "1", "--quality", "Orange", "--json", "--count", "20"}), 0);
  const Json orange = *json::Parse(out_.str());
  for (const Json& item : orange) {
    // Items with empty data are passed over: the quality asked for is checked on those that carry
    // rolled data.
    if (!item["record"]["data"].get<std::string>().empty()) {
      EXPECT_EQ(item["quality"], "Orange");
    }
  }
}

TEST_F(ItemCommandsTest, BadUsage) {
  // Exit code 2 is for arguments that can't be used. Level 16 below is a well-formed number and
  // all needed options are there, but the request can't be met, so it ends in 1.
  EXPECT_EQ(Items({"roll", "--seed", "1"}), 2);
  EXPECT_EQ(Items({"roll", "--level", "1", "--seed", "x"}), 2);
  EXPECT_EQ(Items({"roll", "--level", "1", "--seed", "1", "--quality", "Yellow"}), 2);
  EXPECT_EQ(Items({"list", "--fast"}), 2);
  EXPECT_EQ(Items({"roll", "--level", "16", "--seed", "1"}), 1);
  EXPECT_EQ(Hero({"list"}), 2);
}

TEST_F(ItemCommandsTest, ShowsTheStoredHero) {
  EXPECT_EQ(Hero({"show"}), 1) << "no store yet";
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "lanternfall.db")) << "showing creates nothing";
  Data data;
  Data::Hero hero;
  hero.title = "Ada";
  hero.money = 42;
  hero.exp = 150;
  hero.baseStats = {1, 0, 0};
  hero.bonusStats = {0, 0, 2};
  // The number AddItem returns names the sword for Equip below. The potion is added but not
  // equipped, which is why the equipment list is expected to hold one entry.
  const int sword = hero.inventory.AddItem("ItemSwordIron", 0.5f, R"({"strength":2,"dexterity":0,"vitality":0})", false);
  hero.inventory.AddItem("ItemPotionSmall", 0.0f, "", true);
  hero.Equip(sword, 1);
  data.StartGame(hero, 0, 15);
  StoreGame(data.Save());
  ASSERT_EQ(Hero({"show", "--json"}), 0) << err_.str();
  const Json shown = *json::Parse(out_.str());
  EXPECT_EQ(shown["level"], 2);
  EXPECT_EQ(shown["expLeft"], 150);
  EXPECT_EQ(shown["availablePoints"], 2);
  EXPECT_EQ(shown["attributes"]["strength"]["total"], 13);
  EXPECT_EQ(shown["attributes"]["strength"]["equipment"], 2);
  EXPECT_EQ(shown["attributes"]["vitality"]["bonus"], 2);
  EXPECT_EQ(shown["money"], 42);
  ASSERT_EQ(shown["equipment"].size(), 1u);
  EXPECT_EQ(shown["equipment"][0]["name"], "ItemSwordIron");
  EXPECT_GT(shown["equipment"][0]["repairPrice"].get<int>(), 0);
  // The potion stays in the backpack, so finding its Russian name shows that the unequipped items
  // are listed too and that --lang picks the language.
  ASSERT_EQ(Hero({"show", "--lang", "ru"}), 0);
  EXPECT_NE(out_.str().find("Малое зелье лечения"), std::string::npos) << out_.str();
}

TEST_F(ItemCommandsTest, AHeroThatFailsItsChecksIsOneLineAndExitOne) {
  // Both texts are valid JSON, so it is reading the fields that fails, not parsing: once at the
  // top, where a string stands for the list, and once deep inside, where money is a word.
  for (const std::string& text : {std::string(R"({"dungeons": "broken"})"), std::string(R"({"dungeons": [{"heroes": [{"money": "lots"}]}]})")}) {
    StoreGame(text);
    EXPECT_EQ(Hero({"show"}), 1) << out_.str();
    const std::string error = err_.str();
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    // rfind from position 0 can match at the start alone, so this is a "begins with" test.
    EXPECT_EQ(error.rfind("The stored hero can't be read: ", 0), 0u) << error;
  }
}

}  // namespace
}  // namespace lf
