/*
 * Checks how experience maps to levels, stat points and experience still missing, and how a hero
 * configuration becomes a starting hero. SetupStats links the two halves: it takes the level table
 * and writes experience and stats into the configuration. The Create methods then build the hero
 * from such a configuration and an item catalogue, filling the inventory cell by cell and
 * equipping along the way. The last test reads faulty JSON and looks for the path of each bad
 * field.
 */
#include <gtest/gtest.h>

#include "hero/stats/HeroDataConfig.h"
#include "hero/stats/HeroProgressSystem.h"
#include "items/ItemTestCatalogue.h"

namespace lf {
namespace {

// Each entry pairs the experience at which a level ends with its points. The end is exclusive: 99
// is still index 0 with 3 points, 100 is index 1 with 6. The last level has no end, so from 500 on
// nothing is left to earn.
HeroProgressSystem Table() { return HeroProgressSystem{{{100, 3}, {250, 6}, {500, 9}}}; }

TEST(HeroProgressTest, LevelsPointsAndExperienceLeft) {
  const HeroProgressSystem table = Table();
  struct Case {
    int exp, index, points, left;
  };
  for (const Case& c : {Case{0, 0, 3, 100}, Case{99, 0, 3, 1}, Case{100, 1, 6, 150}, Case{249, 1, 6, 1},
                        Case{250, 2, 9, 250}, Case{499, 2, 9, 1}, Case{500, 2, 9, 0}, Case{100000, 2, 9, 0}}) {
    EXPECT_EQ(table.GetLevelIndex(c.exp), c.index) << c.exp;
    EXPECT_EQ(table.GetStatsPoints(c.exp), c.points) << c.exp;
    EXPECT_EQ(table.GetExpLeft(c.exp), c.left) << c.exp;
  }
  const HeroProgressSystem empty;
  EXPECT_EQ(empty.GetLevel(10), HeroProgressSystem::Level{});
  EXPECT_EQ(empty.GetLevelIndex(10), -1);
  EXPECT_EQ(table.GetLevelByIndex(0), HeroProgressSystem::Level{}) << "index 0 is (0, 0), not the first entry";
  EXPECT_EQ(table.GetLevelByIndex(1), (HeroProgressSystem::Level{250, 6}));
  EXPECT_EQ(table.GetLevelByIndex(7), (HeroProgressSystem::Level{500, 9}));
}

TEST(HeroProgressTest, NewLevelIsReportedOnceAndNeverPastTheLast) {
  const HeroProgressSystem table = Table();
  Data::Hero hero;
  HeroProgressSystem::Level level;
  // The experience is added even when no level is reported. 99 stays below 100; adding 300 gives
  // 399, which passes both 100 and 250 and lands in the last level.
  EXPECT_FALSE(table.CheckNewLevel(hero, 99, level));
  EXPECT_TRUE(table.CheckNewLevel(hero, 300, level)) << "two levels at once are one report";
  EXPECT_EQ(level, (HeroProgressSystem::Level{500, 9}));
  EXPECT_EQ(hero.exp, 399);
  EXPECT_FALSE(table.CheckNewLevel(hero, 1000, level)) << "the last level never rises";
  // The hero already holds 1399, so this sum would exceed the largest int and is held at that
  // limit.
  EXPECT_FALSE(table.CheckNewLevel(hero, 2147483000, level));
  EXPECT_EQ(hero.exp, 2147483647) << "experience saturates";
}

TEST(HeroProgressTest, SetupStatsNeverHandsOutMoreThanTheLevelAllows) {
  const HeroProgressSystem table = Table();
  struct Case {
    int levelIndex;
    int extra;
    std::array<float, 3> rate;
    int exp;
    int total;
  };
  // Points are those of the level the experience lands in; shares that round up past the total
  // give the excess back.
  const Case cases[] = {
      {0, 0, {0.4f, 0.3f, 0.3f}, 1, 3},
      {1, 0, {0.5f, 0.5f, 0.0f}, 1, 3},     // 1.5 + 1.5 would round to 2 + 2 = 4
      {2, 0, {0.4f, 0.3f, 0.3f}, 251, 9},   // 3.6 + 2.7 + 2.7 rounds to 4 + 3 + 3 = 10
      {2, 1, {0.34f, 0.33f, 0.33f}, 251, 10},
      {9, 0, {1.0f, 1.0f, 1.0f}, 501, 9},   // rates adding up past 1
  };
  for (const Case& c : cases) {
    HeroDataConfig config;
    config.levelIndex = c.levelIndex;
    config.extraPoints = c.extra;
    config.statsRate = c.rate;
    config.SetupStats(table);
    EXPECT_EQ(config.exp, c.exp) << "levelIndex " << c.levelIndex;
    EXPECT_LE(config.stats.points(), c.total) << "levelIndex " << c.levelIndex;
    // Rounding down may leave one point unspent: 3.4, 3.3 and 3.3 become 3 + 3 + 3 = 9 of 10.
    EXPECT_GE(config.stats.points(), c.total - 1) << "levelIndex " << c.levelIndex;
    // Giving back an excess must not push a stat below zero.
    EXPECT_GE(config.stats.strength, 0);
    EXPECT_GE(config.stats.dexterity, 0);
    EXPECT_GE(config.stats.vitality, 0);
  }
}

TEST(HeroDataConfigTest, CreatesTheStartingKit) {
  const ItemsConfig catalogue = test::MakeTestCatalogue();
  HeroDataConfig config;
  config.money = 70;
  config.stats = {1, 2, 3};
  config.equipments = {"Sword", "Helmet"};
  config.items = {"Potion", "Bread"};
  const Data::Hero hero = config.CreateInTown(catalogue, Data::Hero::Skin{1, 2, 0, 1, 0});
  EXPECT_EQ(hero.money, 70);
  EXPECT_EQ(hero.baseStats, (Data::Stats{1, 2, 3}));
  EXPECT_EQ(hero.location.level, Data::Hero::Location::TOWN);
  EXPECT_EQ(hero.skin.type, 1);
  ASSERT_EQ(hero.inventory.items.size(), 24u);
  // Equipment takes the first cells and the other items follow, so Sword, Helmet, Potion and Bread
  // fill cells 0 to 3. The equipment pairs below are slot and cell.
  EXPECT_EQ(hero.inventory.items[0]->name, "Sword");
  EXPECT_FALSE(hero.inventory.items[0]->recent);
  EXPECT_EQ(hero.inventory.items[3]->name, "Bread");
  EXPECT_EQ(hero.equipments, (std::vector<Data::Hero::Slot>{{1, 0}, {0, 1}})) << "slot index = the item's slot";
  const Data::Hero below = config.CreateInDungeon(catalogue);
  ASSERT_TRUE(below.location.transition.has_value());
  EXPECT_EQ(below.location.transition->level, config.locationLevel - 1);
}

TEST(HeroDataConfigTest, AnItemThatDoesNotFitStopsBothLists) {
  const ItemsConfig catalogue = test::MakeTestCatalogue();
  HeroDataConfig config;
  // The 24 helmets use up all cells. The Sword then fails, and the Potion from the second list is
  // not tried either.
  for (int i = 0; i < 24; ++i) config.equipments.push_back("Helmet");
  config.equipments.push_back("Sword");  // the 25th: no room
  config.items = {"Potion"};
  const Data::Hero hero = config.Create(catalogue);
  EXPECT_TRUE(hero.inventory.isFull());
  for (const auto& cell : hero.inventory.items) EXPECT_EQ(cell->name, "Helmet");
  EXPECT_EQ(hero.equipments.size(), 1u) << "each Helmet replaced the previous one in the Head slot";

  HeroDataConfig unknown;
  unknown.equipments = {"Sword", "Missing", "Helmet"};
  unknown.items = {"Potion"};
  const Data::Hero partial = unknown.Create(catalogue);
  EXPECT_EQ(partial.inventory.items[0]->name, "Sword");
  EXPECT_TRUE(Data::Inventory::IsFree(partial.inventory.items[1])) << "creation stopped at the unknown item";
}

TEST(HeroDataConfigTest, ReadChecksFields) {
  // Three separate faults: a negative amount, two rates where three are needed, and a level
  // outside the accepted range. Reading has to go on after the first, since all three paths are
  // expected.
  const Json json = *json::Parse(R"({"money": -5, "statsRate": [0.5, 0.5], "location": {"level": 20}})");
  JsonErrors errors;
  HeroDataConfig::Read(JsonReader(json, errors, "items/HeroData.json"));
  std::string all;
  for (const JsonError& e : errors.all()) all += e.ToString() + "\n";
  EXPECT_NE(all.find("items/HeroData.json.money"), std::string::npos) << all;
  EXPECT_NE(all.find("items/HeroData.json.statsRate"), std::string::npos) << all;
  EXPECT_NE(all.find("items/HeroData.json.location.level"), std::string::npos) << all;
}

}  // namespace
}  // namespace lf
