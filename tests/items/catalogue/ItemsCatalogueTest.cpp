/*
 * Checks the item catalogue from three sides: lookups and price rules on the small test catalogue,
 * random draws of floor items, and reading from JSON. Draws go through ItemsResources, which
 * shares the catalogue with the test, so sets and items can be changed before or after it is
 * built. Random results are pinned by seeds, and tests about what may be drawn repeat over many
 * seeds. The last test loads the real content instead of the test catalogue.
 */
#include <gtest/gtest.h>

#include <set>

#include "items/ItemTestCatalogue.h"
#include "items/catalogue/ItemPricing.h"
#include "items/catalogue/ItemsResources.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

TEST(ItemsConfigTest, QualityOfStoredPoints) {
  const ItemsConfig config = test::MakeTestCatalogue();
  const ItemConfig& sword = *config.GetItem("Sword");  // 2 points per grade
  struct Case {
    int points;
    ItemQuality quality;
  };
  // The grade is points divided by points per grade, held between Green and Orange once there is
  // at least one point: 1 point still gives Green, 4 / 2 = 2 gives Violet, and 40 / 2 = 20 is
  // brought down to Orange. Zero and below are White.
  for (const Case& c : {Case{-1, ItemQuality::White}, Case{0, ItemQuality::White}, Case{1, ItemQuality::Green},
                        Case{2, ItemQuality::Green}, Case{4, ItemQuality::Violet}, Case{6, ItemQuality::Orange},
                        Case{40, ItemQuality::Orange}}) {
    EXPECT_EQ(sword.GetQuality(c.points), c.quality) << c.points << " points";
  }
  // Works on a copy so that the catalogue's sword keeps its 2 points per grade for the checks that
  // follow.
  ItemConfig noPoints = sword;
  noPoints.equipment->stats.points = 0;
  EXPECT_EQ(noPoints.GetQuality(5), ItemQuality::Green) << "a quotient by 0 counts as 0, clamped to Green";
  EXPECT_EQ(config.GetItem("Coin")->GetQuality(0), ItemQuality::Yellow);
  EXPECT_EQ(config.GetItem("Potion")->GetQuality(3), ItemQuality::White);
  // The three attributes are summed first: 3 + 0 + 1 = 4 points, two grades.
  EXPECT_EQ(sword.GetQualityOfData(R"({"strength":3,"dexterity":0,"vitality":1})"), ItemQuality::Violet);
  EXPECT_EQ(sword.GetQualityOfData("not json"), ItemQuality::White) << "unreadable data carries no stats";
}

TEST(ItemsConfigTest, LookupsAndFallbacks) {
  ItemsConfig config = test::MakeTestCatalogue();
  EXPECT_EQ(config.GetItem("sword"), nullptr) << "names are case-sensitive";
  EXPECT_EQ(config.GetQualityConfig(ItemQuality::Violet).priceMultiplier, 2.5f);
  // Entries were added in the order of the quality values, so position 2 is Violet's.
  config.qualityConfigs.erase(config.qualityConfigs.begin() + 2);
  EXPECT_EQ(config.GetQualityConfig(ItemQuality::Violet).quality, ItemQuality::White) << "missing: the first entry";
  config.qualityConfigs.clear();
  EXPECT_EQ(config.GetQualityConfig(ItemQuality::Violet).priceMultiplier, 1.0f) << "no entries: a default";
  EXPECT_EQ(config.GetSetForFloor(0), nullptr);
  // Floors are counted from 1 here and the upper bound belongs to the set.
  EXPECT_EQ(config.GetSetForFloor(15)->name, "All");
  EXPECT_EQ(config.FindSet("All"), &config.itemsSets[0]);
}

TEST(ItemsResourcesTest, MissesAreNeverCached) {
  auto config = std::make_shared<ItemsConfig>(test::MakeTestCatalogue());
  ItemsResources resources(config);
  EXPECT_EQ(resources.FindItemByName("Ghost"), nullptr);
  // The resources share this catalogue, so the new item is visible to them. A remembered miss from
  // the lookup above would hide it.
  config->elements.push_back(test::MakeItem("Ghost", ItemKind::QuestItem, 0));
  EXPECT_NE(resources.FindItemByName("Ghost"), nullptr) << "found once it exists";
  EXPECT_EQ(resources.FindItemByName("Sword"), resources.FindItemByName("Sword"));
}

TEST(ItemsResourcesTest, EmptyAndUnknownSetEntriesAreNeverDrawn) {
  auto config = std::make_shared<ItemsConfig>(test::MakeTestCatalogue());
  // Helmet is the one entry of "Holes" that can be drawn; the others are blank or name no item.
  // "Empty" and "Blank" cover the two ways a set can have nothing to draw.
  config->itemsSets = {{"Holes", 1, 3, {"", "Nothing", "Helmet", ""}}, {"Empty", 4, 6, {}}, {"Blank", 7, 9, {"", ""}}};
  ItemsResources resources(config);
  // A single seed could land on Helmet by luck; a hundred seeds make a draw of the bad entries
  // show up.
  for (std::uint64_t seed = 1; seed <= 100; ++seed) {
    Random random(seed);
    const ItemConfig* item = resources.DrawFromSet(config->itemsSets[0], random);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name, "Helmet");
  }
  Random random(1);
  EXPECT_EQ(resources.DrawFromSet(config->itemsSets[1], random), nullptr);
  EXPECT_EQ(resources.DrawFromSet(config->itemsSets[2], random), nullptr);
  EXPECT_TRUE(resources.RollFloorItems(5, random, 10, ItemQuality::White).empty());
  EXPECT_TRUE(resources.RollFloorItems(12, random, 10, ItemQuality::White).empty()) << "no set serves floor 12";
}

TEST(ItemsResourcesTest, FloorRollIsReproducibleAndMarksNewItems) {
  auto config = std::make_shared<ItemsConfig>(test::MakeTestCatalogue());
  ItemsResources resources(config);
  // Two generators with one seed, because a shared one would have moved on before the second roll.
  Random a(99), b(99);
  const auto first = resources.RollFloorItems(2, a, 50, ItemQuality::Green);
  const auto second = resources.RollFloorItems(2, b, 50, ItemQuality::Green);
  ASSERT_EQ(first.size(), 50u);
  EXPECT_EQ(first, second);
  std::set<std::string> names;
  for (const Data::Item& item : first) {
    names.insert(item.name);
    EXPECT_TRUE(item.recent);
    EXPECT_EQ(item.condition, 0.0f);
    const ItemConfig& config_item = *resources.FindItemByName(item.name);
    // Equipment carries its rolled stats as data, from which the quality is read back. The potion
    // has none, and the minimum quality does not apply to it.
    if (config_item.isEquipment()) {
      EXPECT_NE(config_item.GetQualityOfData(item.data), ItemQuality::White) << "minimum Green";
    } else {
      EXPECT_EQ(item.data, "");
    }
  }
  // Fifty draws are plenty for each of the three entries of the set to turn up.
  EXPECT_EQ(names.size(), 3u);
}

TEST(ItemPricingTest, SellAndRepairPrices) {
  const ItemsConfig config = test::MakeTestCatalogue();
  EXPECT_EQ(HeroSellPrice(config, *config.GetItem("Sword"), ItemQuality::White), 100);
  EXPECT_EQ(HeroSellPrice(config, *config.GetItem("Sword"), ItemQuality::Green), 150);
  EXPECT_EQ(HeroSellPrice(config, *config.GetItem("Potion"), ItemQuality::White), 3) << "half of 5, rounded up";
  EXPECT_EQ(HeroSellPrice(config, *config.GetItem("Idol"), ItemQuality::White), 0);
  EXPECT_EQ(RepairPrice(0.25f, 100), 25);
  EXPECT_EQ(RepairPrice(0.0f, 100), 0);
  // 0.001 * 100 is 0.1, which is raised to 1. The minimum applies only above zero wear, as the
  // line before shows.
  EXPECT_EQ(RepairPrice(0.001f, 100), 1) << "any wear costs at least a coin";
}

TEST(ItemsConfigTest, ReadNamesFileAndFieldOfErrors) {
  // One document with several faults, so that the reader has to carry on after the first. The
  // third element is well formed by itself; its fault is repeating the name "A".
  const Json json = *json::Parse(R"({"qualityConfigs": [{"quality": "Pink"}],
    "elements": [{"name": "A", "kind": "Weapon", "id": "a", "durability": 5, "damage": 2, "weaponType": "ThreeHanded"},
                 {"name": "B", "kind": "Sword", "id": "b"},
                 {"name": "A", "kind": "QuestItem", "id": "a2"},
                 {"name": "C", "kind": "Armor", "id": "c", "slot": "Feet", "durability": 1, "armor": 1}],
    "itemsSets": [{"name": "S", "floors": {"min": 1, "max": 3}, "items": ["A"]}]})");
  JsonErrors errors;
  // Only the collected errors matter here, so the catalogue that was read is dropped. The file
  // name given to the reader becomes the start of each error's path.
  ItemsConfig::Read(JsonReader(json, errors, "items/Items.json"));
  std::string all;
  // Joined into one text so that the checks do not depend on the order of errors and a failure
  // prints them together.
  for (const JsonError& e : errors.all()) all += e.ToString() + "\n";
  EXPECT_NE(all.find("items/Items.json.qualityConfigs[0].quality: unknown quality \"Pink\""), std::string::npos) << all;
  EXPECT_NE(all.find("items/Items.json.elements[0].weaponType"), std::string::npos) << all;
  EXPECT_NE(all.find("items/Items.json.elements[1].kind: unknown kind \"Sword\""), std::string::npos) << all;
  EXPECT_NE(all.find("items/Items.json.elements[2].name"), std::string::npos) << all;
  EXPECT_NE(all.find("items/Items.json.elements[3].slot"), std::string::npos) << all;
}

TEST(ItemsConfigTest, ShippedCatalogueLoads) {
  Resources resources(test::ContentDir());
  JsonErrors errors;
  std::shared_ptr<ItemsResources> items = ItemsResources::Load(resources, errors);
  ASSERT_NE(items, nullptr) << errors.First();
  EXPECT_GE(items->config().elements.size(), 60u);
  // A floor without a set would roll no items, so the shipped sets must leave no gap from 1 to 15.
  for (int floor = 1; floor <= 15; ++floor) EXPECT_NE(items->config().GetSetForFloor(floor), nullptr) << floor;
}

}  // namespace
}  // namespace lf
