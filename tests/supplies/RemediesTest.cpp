// Potions, bandages, food and elixirs used from the backpack on the shipped hero: each is used up
// even when it changes nothing, restores what it says, shows its description, and a bandage heals
// in ticks and starts over when a second one is put on.
#include <gtest/gtest.h>

#include <cmath>

#include "hero/controller/HeroController.h"
#include "items/catalogue/ItemConfig.h"
#include "supplies/Supply.h"
#include "supplies/SupplyFixture.h"
#include "supplies/SupplyKinds.h"

namespace lf::test {
namespace {

using RemediesTest = SupplyTest;

// Using a supply that has nothing to restore must still consume it and must not push health or
// energy past the maximum.
TEST_F(RemediesTest, EachSupplyIsUsedUpAtFullHealthAndEnergy) {
  EnterRoom();
  // Confirms the starting point; with a wounded or tired hero the checks in the loop would not
  // test the limits.
  ASSERT_FLOAT_EQ(hero_->healthRate(), 1.0f);
  ASSERT_FLOAT_EQ(hero_->energy(), hero_->maxEnergy());
  for (const char* name : {"ItemPotionSmall", "ItemPotionMedium", "ItemPotionLarge", "ItemBandage", "ItemFoodBread",
                           "ItemFoodCheese", "ItemFoodHam", "ItemElixirStrength", "ItemElixirDexterity",
                           "ItemElixirVitality", "ItemElixirOblivion"}) {
    SCOPED_TRACE(name);
    const int cell = Give(name);
    EXPECT_FALSE(Use(cell)) << "the inventory screen stays open";
    EXPECT_FALSE(Holds(cell, name)) << "used up";
    EXPECT_FLOAT_EQ(hero_->healthRate(), 1.0f);
    EXPECT_FLOAT_EQ(hero_->energy(), hero_->maxEnergy()) << "never above the limit";
  }
}

TEST_F(RemediesTest, APotionRestoresItsHitPointsAndSaysSoInRed) {
  // Injury is the missing share of health, so 0.6 leaves 40 %. It is set before EnterRoom so that
  // the hero starts the room wounded.
  heroData_.injury = 0.6f;
  EnterRoom();
  const ItemConfig& potion = Item("ItemPotionSmall");
  // health() is the maximum and healthRate() the filled share, so their product is the current hit
  // points. The exact sum below holds as long as the potion does not fill the hero up.
  const float before = hero_->healthRate() * hero_->health();
  Use(Give("ItemPotionSmall"));
  EXPECT_NEAR(hero_->healthRate() * hero_->health(), before + potion.supply.hitPoints, 1e-3f);
  Wait(0.1f);
  // The text is compared with the catalogue's own number, cut to a whole one, so rebalancing the
  // potion does not break the test.
  const std::vector<Message> messages = Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Restores " + std::to_string(static_cast<int>(potion.supply.hitPoints)) + " health.");
  EXPECT_EQ(messages[0].color, HealthPotion::MESSAGE_COLOR);
}

TEST_F(RemediesTest, FoodRestoresItsEnergyAndSaysSoInYellow) {
  heroData_.energy = 10.0f;
  EnterRoom();
  const ItemConfig& ham = Item("ItemFoodHam");
  Use(Give("ItemFoodHam"));
  // The expected value is capped: if 10 plus the food's energy passes the maximum, the hero ends
  // at the maximum.
  EXPECT_NEAR(hero_->energy(), std::min(10.0f + ham.supply.energy, hero_->maxEnergy()), 1e-3f);
  Wait(0.1f);
  const std::vector<Message> messages = Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Restores " + std::to_string(static_cast<int>(ham.supply.energy)) + " energy.");
  EXPECT_EQ(messages[0].color, Food::MESSAGE_COLOR);
}

TEST_F(RemediesTest, ElixirsAddBonusPointsOrGiveTheSpentOnesBack) {
  heroData_.exp = 1000000;  // the last level: more points than were spent
  heroData_.baseStats = {3, 2, 1};
  heroData_.bonusStats = {1, 0, 0};
  EnterRoom();
  ASSERT_GT(hero_->stats().GetAvailablePoints(), 0);
  const int strength = hero_->stats().strength();
  const float health = hero_->health();
  Use(Give("ItemElixirStrength"));
  Use(Give("ItemElixirVitality"));
  // From {1, 0, 0}, the strength elixir raises the first number and the vitality elixir the last.
  // The base points stay out of it.
  EXPECT_EQ(heroData_.bonusStats, (Data::Stats{2, 0, 1}));
  EXPECT_EQ(hero_->stats().strength(), strength + 1);
  EXPECT_FLOAT_EQ(hero_->health(), health + 5.0f) << "vitality raises the maximum health";

  // Counted again after the two bonus elixirs, so that the difference below comes from the
  // oblivion elixir alone.
  const int available = hero_->stats().GetAvailablePoints();
  Use(Give("ItemElixirOblivion"));
  EXPECT_EQ(heroData_.baseStats, (Data::Stats{0, 0, 0}));
  EXPECT_EQ(heroData_.bonusStats, (Data::Stats{2, 0, 1})) << "bonuses stay";
  // The base stats were 3 + 2 + 1 = 6, and those six points return to the pool.
  EXPECT_EQ(hero_->stats().GetAvailablePoints(), available + 6) << "the six spent points can be spent again";
}

class BandageTest : public SupplyTest {
 protected:
  // The shipped bandage with the numbers of the example: 30 % of the health over 6 s in 3 ticks.
  ItemConfig Bandage() {
    // Takes a copy, so the numbers set here do not change the catalogue's bandage.
    ItemConfig bandage = Item("ItemBandage");
    bandage.supply.hitPointsRate = 0.3f;
    bandage.supply.count = 3;
    bandage.supply.time = 6.0f;
    return bandage;
  }
  // Current hit points, from the filled share and the maximum.
  float Health() const { return hero_->healthRate() * hero_->health(); }
};

TEST_F(BandageTest, HealsTenPointsEveryTwoSecondsThreeTimesOnAHundred) {
  heroData_.injury = 0.5f;
  EnterRoom();
  ASSERT_FLOAT_EQ(hero_->health(), 100.0f);
  const ItemConfig bandage = Bandage();
  // Before "::" the compiler looks for types and namespaces only, so this names the Bandage class
  // and not the fixture's method. The value is per tick: 0.3 of 100 is 30, and over 3 ticks that
  // gives 10.
  const StatusEffectConfig effect = Bandage::Effect(bandage, hero_->health());
  EXPECT_EQ(effect.type, StatusEffectType::Heal);
  EXPECT_FLOAT_EQ(effect.value, 10.0f);
  // The Supply is a temporary that is gone after this statement, so the heal has to live on in the
  // hero.
  EXPECT_TRUE(Supply(bandage).Use(*hero_));
  struct Moment {
    float at;
    float health;
  };
  float now = 0.0f;
  // Ticks fall at 2, 4 and 6 s. The samples sit 0.1 s to either side of the first two and just
  // after the third, and the one at 9 s shows that no fourth tick follows.
  for (const Moment& moment : {Moment{1.9f, 50.0f}, Moment{2.1f, 60.0f}, Moment{3.9f, 60.0f}, Moment{4.1f, 70.0f},
                               Moment{6.1f, 80.0f}, Moment{9.0f, 80.0f}}) {
    // The moments count from the start while Wait takes a duration, so the time already passed is
    // subtracted: 2.1 after 1.9 waits 0.2 s.
    Wait(moment.at - now);
    now = moment.at;
    EXPECT_NEAR(Health(), moment.health, 1e-3f) << "at " << moment.at << " s";
  }
}

// The first bandage ticks once at 2 s, giving 60. The second goes on at 3 s and ticks at 5, 7 and
// 9 s.
TEST_F(BandageTest, ASecondBandageStartsTheHealOverAndTheRestOfTheFirstIsLost) {
  heroData_.injury = 0.5f;
  EnterRoom();
  const ItemConfig bandage = Bandage();
  Supply(bandage).Use(*hero_);
  Wait(3.0f);
  ASSERT_NEAR(Health(), 60.0f, 1e-3f);
  Supply(bandage).Use(*hero_);
  Wait(1.5f);
  // The time is now 4.5 s: past the first bandage's next tick at 4 s, but before the second one's
  // first at 5 s.
  EXPECT_NEAR(Health(), 60.0f, 1e-3f) << "the first bandage's tick at 4 s does not come";
  Wait(6.5f);
  // At 11 s the result is 50 + 10 + 30 = 90. Had both bandages run on side by side, the hero would
  // have passed 90.
  EXPECT_NEAR(Health(), 90.0f, 1e-3f) << "one tick of the first, three of the second";
}

TEST_F(BandageTest, UsingTheShippedBandageFromTheBackpackStartsAHeal) {
  heroData_.injury = 0.5f;
  EnterRoom();
  const ItemConfig& shipped = Item("ItemBandage");
  const int cell = Give("ItemBandage");
  EXPECT_FALSE(Use(cell));
  EXPECT_FALSE(Holds(cell, "ItemBandage"));
  // Waits slightly longer than the bandage's full time, so that the last tick has landed.
  Wait(shipped.supply.time + 0.2f);
  // Checks the total and not the ticks, so the shipped tick count can change freely. The 100 is
  // the hero's maximum health, of which half was missing.
  EXPECT_NEAR(Health(), 50.0f + 100.0f * shipped.supply.hitPointsRate, 1e-2f);
}

}  // namespace
}  // namespace lf::test
