/*
 * Checks the numbers worked out from a hero's attributes, worn items and experience. The fixture
 * binds one hero, catalogue and progress table to a controller, and the tests then change the hero
 * directly or through that controller and read the results back. Changes made to the hero after
 * Init must show, so the controller has to work on this very hero and not on a copy.
 */
#include <gtest/gtest.h>

#include "hero/stats/HeroStatsController.h"
#include "items/ItemTestCatalogue.h"

namespace lf {
namespace {

class HeroStatsTest : public ::testing::Test {
 protected:
  // The three rows are experience bounds with the points granted in total: at 0 experience the
  // hero is level 1 with 3 points and 100 to go, and at 120 it has passed the first bound and has
  // 6.
  HeroStatsTest() : catalogue_(test::MakeTestCatalogue()), progress_{{{100, 3}, {250, 6}, {500, 9}}} {
    stats_.Init(hero_, catalogue_, progress_);
  }
  void Wear(const std::string& name, int slot, const std::string& data = "") {
    // AddItem gives back the inventory cell, which Equip needs together with the worn slot's
    // number.
    const int cell = hero_.inventory.AddItem(name, 0.0f, data, false);
    hero_.Equip(cell, slot);
  }

  ItemsConfig catalogue_;
  HeroProgressSystem progress_;
  Data::Hero hero_;
  HeroStatsController stats_;
};

TEST_F(HeroStatsTest, NewHeroValues) {
  const HeroStatsController::Derived d = stats_.Compute();
  EXPECT_EQ(d.totals, (Data::Stats{10, 10, 10}));
  EXPECT_FLOAT_EQ(d.health, 100.0f);
  EXPECT_FLOAT_EQ(d.armor, 10.0f / 3.0f);
  EXPECT_FLOAT_EQ(d.crit, 0.05f);
  EXPECT_FLOAT_EQ(d.critDamage, 1.5f);
  EXPECT_FLOAT_EQ(d.dodge, 1.0f / 30.0f);
  EXPECT_FLOAT_EQ(d.damage, 10.0f) << "bare hands: strength only";
  EXPECT_EQ(d.level, 1);
  EXPECT_EQ(d.expLeft, 100);
  EXPECT_EQ(d.availablePoints, 3);
}

TEST_F(HeroStatsTest, WornItemsAddTheirNumbers) {
  Wear("Sword", 1, R"({"strength":2,"dexterity":0,"vitality":1})");
  Wear("Plate", 3);
  Wear("Helmet", 0);
  Wear("Shield", 2);
  stats_.RecomputeEquipmentStats();
  EXPECT_EQ(stats_.equipmentsStats(), (Data::Stats{2, 0, 1}));
  EXPECT_FLOAT_EQ(stats_.damage(), 12.0f + 5.0f);
  // Helmet and Plate give 4 armour apiece, and vitality 10 + 1 from the sword's data gives 11 / 3.
  EXPECT_FLOAT_EQ(stats_.armor(), 11.0f / 3.0f + 8.0f) << "shields do not count";
  EXPECT_FLOAT_EQ(stats_.health(), 105.0f);
}

TEST_F(HeroStatsTest, SpendingResettingAndBonuses) {
  hero_.exp = 120;  // level 2: 6 points
  stats_.UpdateBaseStats(std::vector<int>{2, 1, 0});
  stats_.UpdateBonusStats({0, 0, 4});
  stats_.AddStats({1, 1, 1});
  // Level 2 grants 6 points and 2 + 1 + 0 are spent; bonus and equipment stats cost none.
  EXPECT_EQ(stats_.GetAvailablePoints(), 3);
  int points = -1;
  ASSERT_TRUE(stats_.GetStatsInfo(2, points));
  EXPECT_EQ(points, 14) << "base + spent + bonus, no equipment";
  points = -7;
  EXPECT_FALSE(stats_.GetStatsInfo(3, points));
  // The odd value shows that a refused index leaves the output argument alone.
  EXPECT_EQ(points, -7);
  EXPECT_FALSE(stats_.GetStatsInfo(-1, points));
  stats_.ResetBaseStats();
  EXPECT_EQ(hero_.baseStats, Data::Stats{});
  EXPECT_EQ(hero_.bonusStats, (Data::Stats{0, 0, 4}));
  EXPECT_EQ(stats_.equipmentsStats(), (Data::Stats{1, 1, 1}));
  EXPECT_EQ(stats_.GetAvailablePoints(), 6);
}

TEST_F(HeroStatsTest, AvailablePointsNeverNegativeAndSpendingIsCapped) {
  hero_.baseStats = {5, 5, 5};  // more than level 1's 3 points (an old or edited save)
  EXPECT_EQ(stats_.GetAvailablePoints(), 0);
  stats_.UpdateBaseStats(std::vector<int>{1, 0, 0});
  EXPECT_EQ(hero_.baseStats, (Data::Stats{5, 5, 5})) << "nothing to spend";
  hero_.baseStats = {};
  // Of the 3 points strength takes 2 and dexterity 0, so vitality asks for 5 and gets the last 1.
  stats_.UpdateBaseStats(std::vector<int>{2, -4, 5});
  EXPECT_EQ(hero_.baseStats, (Data::Stats{2, 0, 1})) << "negatives count as 0; the rest is cut to what is left";
}

}  // namespace
}  // namespace lf
