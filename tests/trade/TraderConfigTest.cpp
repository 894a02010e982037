// The trader's stock tables: which list applies to a deepest floor, how its sets become a stock,
// reading the file and the content checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "items/ItemTestCatalogue.h"
#include "items/catalogue/ItemsResources.h"
#include "platform/json/Json.h"
#include "platform/resources/Resources.h"
#include "support/TestSupport.h"
#include "trade/TraderConfig.h"
#include "trade/TraderValidation.h"

namespace lf {
namespace {

// Checks how trader tables turn into a stock, from hand-built configs, from JSON text and from the
// content files. List and Set build configs in memory, GetInventory or the validators process
// them, and Names reduces a stock to its filled names so that a test can compare order and content
// at once. Tests that resolve items against the small catalogue share a fixture, while the content
// tests load their own resources.
TraderConfig::TraderListConfig List(int level, std::vector<ItemsSetConfig> sets) { return {level, std::move(sets)}; }
// Both middle fields are fixed at 1, so the tests vary only a set's name and its items.
ItemsSetConfig Set(std::string name, std::vector<std::string> items) { return {std::move(name), 1, 1, std::move(items)}; }

// Drops free cells and keeps cell order, so a stock of Sword, an empty cell and Potion gives
// {"Sword", "Potion"}. Gaps are lost here, so a test that cares about cell positions must look at
// the items themselves.
std::vector<std::string> Names(const Data::Inventory& stock) {
  std::vector<std::string> names;
  for (const std::optional<Data::Item>& cell : stock.items) {
    // A cell is an optional, so the free check has to come before the name is read.
    if (!Data::Inventory::IsFree(cell)) names.push_back(cell->name);
  }
  return names;
}

class TraderConfigTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so a change to the catalogue in one test can't
  // reach another.
  ItemsConfig catalogue = test::MakeTestCatalogue();
};

TEST_F(TraderConfigTest, TheDeepestListThatAppliesIsChosen) {
  TraderConfig config;
  config.lists = {List(0, {Set("Early", {"Potion"})}), List(3, {Set("Middle", {"Sword"})}),
                  List(6, {Set("Late", {"Plate"})})};
  struct Case {
    int deepest;
    std::vector<std::string> stock;
  };
  // The cases sit around the thresholds 0, 3 and 6: floor 2 still gets the level 0 list, 3
  // switches exactly on its level, 4 stays on the level 3 list, and 15 keeps the last one. The
  // rule is the highest level that is not above the deepest floor.
  const Case cases[] = {{0, {"Potion"}}, {2, {"Potion"}}, {3, {"Sword"}}, {4, {"Sword"}}, {6, {"Plate"}}, {15, {"Plate"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deepest);
    EXPECT_EQ(Names(config.GetInventory(c.deepest, catalogue)), c.stock);
  }
}

TEST_F(TraderConfigTest, WithoutAListForTheFloorTheStockIsEmpty) {
  TraderConfig config;
  // The only list starts at level 2, so for floor 0 none applies; GetInventory must not fall back
  // to a list meant for deeper floors.
  config.lists = {List(2, {Set("Later", {"Sword"})})};
  const Data::Inventory stock = config.GetInventory(0, catalogue);
  EXPECT_EQ(stock.items.size(), 24u) << "still a whole stock, every cell empty";
  EXPECT_TRUE(Names(stock).empty());
  EXPECT_TRUE(Names(TraderConfig{}.GetInventory(5, catalogue)).empty()) << "no lists at all";
}

TEST_F(TraderConfigTest, SetsAreMergedOnceEachInSortOrderAsPlainRecords) {
  TraderConfig config;
  // Sort orders: Potion 1, Bread 2, Sword 10, Helmet 20, Shield 30. Names the catalogue does not
  // know and empty entries are skipped.
  config.lists = {List(0, {Set("Gear", {"Shield", "Sword", "Potion", "Ghost", ""}),
                           Set("Supplies", {"Potion", "Bread", "Sword", "Helmet"})})};
  const Data::Inventory stock = config.GetInventory(0, catalogue);
  EXPECT_EQ(Names(stock), (std::vector<std::string>{"Potion", "Bread", "Sword", "Helmet", "Shield"}));
  for (int i = 0; i < 5; ++i) {
    // Compares cell i with the i-th filled name, which also shows that the stock fills from cell 0
    // without gaps. The whole record is compared, so a condition, flag or data string carried into
    // the stock would fail here.
    EXPECT_EQ(*stock.items[static_cast<std::size_t>(i)], (Data::Item{Names(stock)[static_cast<std::size_t>(i)], 0.0f, false, ""}));
  }
}

TEST_F(TraderConfigTest, EqualSortOrdersKeepTheirGatheredOrderAndTheStockStopsAt24) {
  ItemsConfig many;
  std::vector<std::string> names;
  for (int i = 0; i < 30; ++i) {
    names.push_back("Thing" + std::to_string(i));
    // Thing0 to Thing25 get sort order 5 and Thing26 to Thing29 get 1, so the last four gathered
    // must move to the front while the other 26 tie.
    many.elements.push_back(test::MakeItem(names.back(), ItemKind::Food, 1, i < 26 ? 5 : 1));
  }
  TraderConfig config;
  config.lists = {List(0, {Set("All", names)})};
  const std::vector<std::string> stock = Names(config.GetInventory(0, many));
  // Must stop the test on failure, because the checks below index up to 23.
  ASSERT_EQ(stock.size(), 24u);
  // Sort order 1 first (Thing26..29), then the sort-order-5 things in set order, cut at 24.
  EXPECT_EQ(stock[0], "Thing26");
  EXPECT_EQ(stock[3], "Thing29");
  EXPECT_EQ(stock[4], "Thing0");
  // Four things of order 1 leave 20 cells, which Thing0 to Thing19 fill; Thing20 to Thing25 are
  // cut. The cut therefore comes after the sort, and the sort must be stable for this name to
  // hold.
  EXPECT_EQ(stock[23], "Thing19");
}

TEST_F(TraderConfigTest, ReadsSetsAndListsAndNamesTheFieldOfABadReference) {
  // Holds two faults: "Nope" names no set, and level 16 lies just past the allowed 0-15.
  const Json json = Json::parse(R"({
    "sets": [{"name": "Supplies", "items": ["Potion", "Bread"]}, {"name": "Gear", "items": ["Sword"]}],
    "lists": [{"level": 0, "configs": ["Supplies"]}, {"level": 4, "configs": ["Supplies", "Gear", "Nope"]},
              {"level": 16, "configs": ["Gear"]}]
  })");
  JsonErrors errors;
  const TraderConfig config = TraderConfig::Read(JsonReader(json, errors, "items/Trader.json"));
  // Faults are collected in errors while reading goes on, so even the list with the bad level
  // stays in the result.
  ASSERT_EQ(config.lists.size(), 3u);
  EXPECT_EQ(config.lists[1].level, 4);
  ASSERT_EQ(config.lists[1].configs.size(), 2u) << "the unknown set is skipped";
  EXPECT_EQ(config.lists[1].configs[1].items, std::vector<std::string>{"Sword"});
  std::vector<std::string> messages;
  for (const JsonError& e : errors.all()) messages.push_back(e.ToString());
  ASSERT_EQ(messages.size(), 2u);
  // The index in the message is the position in the JSON array, so a content author can find the
  // entry even though the skipped set has no place in the result.
  EXPECT_NE(messages[0].find("items/Trader.json.lists[1].configs[2]"), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find("Nope"), std::string::npos);
  EXPECT_NE(messages[1].find("lists[2].level"), std::string::npos) << messages[1];
}

TEST_F(TraderConfigTest, ValidationFindsUnknownItemsLevelsOutOfRangeAndListsOutOfOrder) {
  TraderConfig config;
  // Each list carries its own fault: an unknown item, a level equal to the one before, a lower
  // level with no sets, and a level out of range. The last list draws only the range message,
  // since 20 does come after 1 and Plate is known.
  config.lists = {List(3, {Set("Gear", {"Sword", "Ghost"})}), List(3, {Set("Gear", {"Sword", "Ghost"})}),
                  List(1, {}), List(20, {Set("Late", {"Plate"})})};
  const auto known = [&](std::string_view name) { return catalogue.GetItem(name) != nullptr; };
  const std::vector<std::string> errors = ValidateTraderConfig(config, "Trader.json", known);
  // The whole vector is compared, so the order of messages counts too: list by list, and for the
  // third list the level before its sets. Each level is compared with the list directly before it,
  // and equal levels fail because the order is strict.
  const std::vector<std::string> expected = {
      "Trader.json.lists[0].configs[0] (set \"Gear\").items[1]: no item \"Ghost\"",
      "Trader.json.lists[1].level: lists must be in ascending level, 3 comes after 3",
      "Trader.json.lists[2].level: lists must be in ascending level, 1 comes after 3",
      "Trader.json.lists[2].configs: the list offers no set",
      "Trader.json.lists[3].level: 20 is outside 0-15",
  };
  EXPECT_EQ(errors, expected) << "a set shared by two lists is reported once";

  TraderConfig good;
  good.lists = {List(0, {Set("A", {"Potion"})}), List(3, {Set("B", {"Sword"})})};
  EXPECT_TRUE(ValidateTraderConfig(good, "Trader.json", known).empty());
}

TEST(TraderContent, TheShippedTablesAreValidAndOfferBetterGoodsDeeper) {
  Resources resources(test::ContentDir());
  JsonErrors errors;
  const std::shared_ptr<ItemsResources> catalogue = ItemsResources::Load(resources, errors);
  ASSERT_NE(catalogue, nullptr) << errors.First();
  const auto known = [&](std::string_view name) { return catalogue->FindItemByName(name) != nullptr; };
  EXPECT_EQ(ValidateTraderContent(resources, known), std::vector<std::string>{});
  const std::shared_ptr<const TraderConfig> config = resources.Load<TraderConfig>(TraderConfig::PATH, errors);
  ASSERT_NE(config, nullptr) << errors.First();
  const auto stocks = [&](int level, const char* name) {
    const std::vector<std::string> names = Names(config->GetInventory(level, catalogue->config()));
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  EXPECT_TRUE(stocks(0, "ItemPotionSmall")) << "a new hero can buy potions";
  EXPECT_TRUE(stocks(0, "ItemSwordRusty"));
  EXPECT_FALSE(stocks(0, "ItemSwordRunic"));
  EXPECT_TRUE(stocks(12, "ItemSwordRunic"));
  for (const TraderConfig::TraderListConfig& list : config->lists) {
    std::vector<std::string> merged;
    for (const ItemsSetConfig& set : list.configs) {
      for (const std::string& name : set.items) {
        // Counts distinct names straight from the sets, as the merge would. GetInventory's own
        // result can't show an overflow, because it is already cut to 24 cells.
        if (std::find(merged.begin(), merged.end(), name) == merged.end()) merged.push_back(name);
      }
    }
    EXPECT_LE(merged.size(), 24u) << "level " << list.level << ": nothing is cut from the stock";
  }
}

TEST(TraderContent, ABrokenFileIsReportedWithItsField) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "lf_trader_content_test";
  std::filesystem::create_directories(dir / "items");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before Resources reads it.
  std::ofstream(dir / "items" / "Trader.json") << R"({"sets": [{"name": "A", "items": ["Ghost"]}],
    "lists": [{"level": 2, "configs": ["A"]}, {"level": 1, "configs": ["B"]}]})";
  Resources resources(dir);
  const std::vector<std::string> errors = ValidateTraderContent(resources, [](std::string_view) { return false; });
  // Removed before the assertions, since a failing ASSERT leaves the test at once and would keep
  // the directory on disk.
  std::filesystem::remove_all(dir);
  // The reading error for the unknown set "B" comes first, then the checks on the result: Ghost is
  // unknown because the predicate rejects every name, level 1 follows 2, and the second list is
  // left without sets once "B" is skipped.
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_NE(errors[0].find("Trader.json.lists[1].configs[0]"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("no item \"Ghost\""), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find("ascending"), std::string::npos) << errors[2];
  EXPECT_NE(errors[3].find("offers no set"), std::string::npos) << errors[3];

  // This directory is not created here; a file that can't be loaded must give one error and not an
  // empty, valid-looking result.
  Resources empty(std::filesystem::temp_directory_path() / "lf_trader_content_none");
  ASSERT_EQ(ValidateTraderContent(empty, [](std::string_view) { return true; }).size(), 1u) << "a missing file";
}

}  // namespace
}  // namespace lf
