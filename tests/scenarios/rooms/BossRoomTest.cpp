/*
 * Plays through boss rooms, where a lever starts the fight, and through exit and portal rooms,
 * which only lay out items. The spots and the JSON configuration describe a room and must be set
 * before Enter builds it; scenario() and the door are looked at afterwards. Leaving and entering
 * again goes through the record in data_.cache, which decides what a later visit finds. Pointers
 * to creatures and items are therefore fetched anew after each visit, and positions to compare are
 * copied beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "creatures/controller/CreatureController.h"
#include "hero/controller/HeroController.h"
#include "level/elements/Door.h"
#include "level/elements/Lever.h"
#include "loot/world/Item.h"
#include "scenarios/boss/BossRoomScenario.h"
#include "scenarios/boss/BossScenarioStage.h"
#include "scenarios/rooms/ScenarioFixture.h"

namespace lf::test {
namespace {

class BossRoomTest : public ScenarioTest {
 protected:
  BossRoomTest() {
    spots = {{SpawnSpot::Type::Boss, {0, 0, -3}}, {SpawnSpot::Type::Chest, {4, 0, -4}}};
    points = GridPoints(6.0f, 2.0f);
    Configure(Room::Type::Boss, R"({"kind": "boss", "normalClip": "Calm", "actionClip": "ThemeBoss",
      "closeClip": "BossAppear", "openClip": "BossDefeated", "item": "ChestIron", "boss": "CreatureRatKing"})");
  }
  // The unchecked cast relies on the "boss" kind configured in the constructor, and on Enter
  // having been called.
  BossRoomScenario& boss() { return *static_cast<BossRoomScenario*>(scenario()); }
  Lever& lever() { return *boss().scenarioStage()->lever.Get(); }
  void PullLever() {
    ASSERT_TRUE(lever().interactable());
    lever().Interact(hero_->node());
    // The second gives the lever time to turn; the tests look for the boss and the locked door
    // only after it.
    Wait(1.0f);
  }
  // The handlers write to this object by reference, so it must stay where it is while they are
  // subscribed. It keeps the subscriptions next to the counts they change.
  struct Events {
    int started = 0;
    std::vector<float> updates;
    int finished = 0;
    Subscription a, b, c;
  };
  void Watch(Events& events) {
    events.a = scenario()->onStarted.Subscribe([&events](RoomScenario&) { ++events.started; });
    events.b = scenario()->onUpdated.Subscribe([&events](RoomScenario&, float p) { events.updates.push_back(p); });
    events.c = scenario()->onFinished.Subscribe([&events](RoomScenario&) { ++events.finished; });
  }
};

TEST_F(BossRoomTest, TheLeverShutsTheRoomSummonsTheBossAndItsDeathReopensIt) {
  Enter();
  ASSERT_EQ(Items().size(), 1u);
  EXPECT_EQ(Items().front()->node().name(), "ChestIron") << "the reward lies there before the fight";
  EXPECT_EQ(boss().boss(), nullptr);
  EXPECT_FALSE(door()->locked());
  Events events;
  Watch(events);
  PullLever();
  EXPECT_EQ(events.started, 1);
  ASSERT_NE(boss().boss(), nullptr);
  EXPECT_EQ(boss().boss()->name(), "CreatureRatKing");
  EXPECT_TRUE(door()->locked());
  EXPECT_FALSE(lever().interactable()) << "pulled once";
  EXPECT_EQ(music_.themes.back(), "ThemeBoss");
  EXPECT_EQ(music_.effects.back(), "BossAppear");

  // The creature is fetched while it lives, because boss() is null once it has died.
  CreatureController* creature = boss().bossCreature();
  creature->SetHealthRate(0.75f);
  creature->SetHealthRate(0.4f);
  creature->Die();
  // The two health changes give the two updates, 0.75 and 0.4. Die reports through onFinished
  // instead, so a third entry would mean that the death was also sent as progress.
  ASSERT_EQ(events.updates.size(), 2u) << "each change of health, not the death";
  EXPECT_NEAR(events.updates[0], 0.75f, 1e-5f);
  EXPECT_NEAR(events.updates[1], 0.4f, 1e-5f);
  EXPECT_EQ(events.finished, 1);
  EXPECT_TRUE(scenario()->completed());
  EXPECT_FALSE(door()->locked());
  EXPECT_EQ(boss().boss(), nullptr);
  EXPECT_EQ(music_.themes.back(), "Calm");
  EXPECT_EQ(music_.effects.back(), "BossDefeated");

  Leave();
  Enter();
  EXPECT_TRUE(scenario()->completed());
  EXPECT_EQ(boss().boss(), nullptr);
  EXPECT_FALSE(door()->locked());
  EXPECT_FALSE(lever().interactable()) << "the finish elements keep the lever spent";
  const std::vector<Item*> items = Items();
  EXPECT_EQ(std::count_if(items.begin(), items.end(), [](Item* i) { return i->node().name() == "ChestIron"; }), 1)
      << "the reward is not laid out again (the boss's own loot lies beside it)";
}

TEST_F(BossRoomTest, LeftDuringTheFightTheRoomWaitsAgainWithTheRewardWhereItLay) {
  Enter();
  // The position is copied, since the item itself belongs to the visit that is about to end.
  const glm::vec3 chest = Items().front()->position();
  PullLever();
  ASSERT_NE(boss().boss(), nullptr);
  Leave();
  Enter();
  EXPECT_FALSE(scenario()->completed());
  EXPECT_EQ(boss().boss(), nullptr);
  EXPECT_TRUE(Creatures().empty()) << "the boss is lost";
  EXPECT_FALSE(door()->locked());
  ASSERT_EQ(Items().size(), 1u);
  EXPECT_EQ(Items().front()->position(), chest);
  Events events;
  Watch(events);
  PullLever();
  EXPECT_EQ(events.started, 1) << "a fresh boss when the lever is pulled again";
  EXPECT_NE(boss().boss(), nullptr);
}

TEST_F(BossRoomTest, ARoomWithoutABossSpotNeverShutsTheHeroIn) {
  // The spots are replaced after Configure but before Enter, which is when they count. The
  // configuration still names a boss, so only the missing spot keeps the fight from starting.
  spots = {{SpawnSpot::Type::Chest, {4, 0, -4}}};
  Enter();
  Events events;
  Watch(events);
  PullLever();
  EXPECT_EQ(events.started, 0);
  EXPECT_EQ(boss().boss(), nullptr);
  EXPECT_FALSE(door()->locked());
}

class ExitRoomTest : public ScenarioTest {
 protected:
  ExitRoomTest() {
    // There are three spots and the test configures three items, but only two spots are of the
    // Item type; a third item on the floor would mean that the chest spot had been used as well.
    spots = {{SpawnSpot::Type::Item, {-3, 0, 0}}, {SpawnSpot::Type::Item, {3, 0, 0}}, {SpawnSpot::Type::Chest, {0, 0, -3}}};
  }
};

TEST_F(ExitRoomTest, LaysOutAsManyItemsAsItemSpotsAndARevisitShowsWhatWasLeft) {
  for (const auto& [type, kind] : {std::pair{Room::Type::Exit, "exit"}, std::pair{Room::Type::Potral, "portal"}}) {
    SCOPED_TRACE(kind);
    // Without this the second pass would restore the first pass's saved items instead of laying
    // out the configured list.
    data_.cache->data.clear();
    Configure(type, std::string(R"({"kind": ")") + kind +
                        R"(", "items": ["ItemPotionSmall", "ItemFoodBread", "ItemBandage"]})");
    Enter();
    std::vector<Item*> items = Items();
    ASSERT_EQ(items.size(), 2u) << "two item spots";
    EXPECT_EQ(items[0]->node().name(), "ItemPotionSmall");
    EXPECT_EQ(items[1]->node().name(), "ItemFoodBread");
    EXPECT_FALSE(door()->locked());
    const glm::vec3 kept = items[1]->position();
    // One of two items is taken, so a single item on the next visit proves the record was used;
    // laying out the list again would give two.
    items[0]->Remove();
    Leave();
    Enter();
    items = Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->node().name(), "ItemFoodBread");
    EXPECT_EQ(items[0]->position(), kept);
    Leave();
  }
}

TEST_F(ExitRoomTest, ASavedItemOfAnUnknownNameIsSkippedAndTheOthersLaidOut) {
  Configure(Room::Type::Exit, R"({"kind": "exit", "items": ["ItemPotionSmall"]})");
  // The unknown name comes first, to show that the loading goes on past it. The bandage lies at
  // (2, 0, 1), away from both item spots, so its place can only come from the record.
  data_.cache->data = R"({"items": [
    {"name": "ItemNoSuchThing", "value": 0, "data": "", "position": {"x": 1, "y": 0, "z": 1}},
    {"name": "ItemBandage", "value": 0.25, "data": "", "position": {"x": 2, "y": 0, "z": 1}}]})";
  Enter();
  const std::vector<Item*> items = Items();
  ASSERT_EQ(items.size(), 1u) << "the saved items, not the configured list";
  EXPECT_EQ(items[0]->node().name(), "ItemBandage");
  EXPECT_FLOAT_EQ(items[0]->condition(), 0.25f);
  EXPECT_EQ(items[0]->position(), glm::vec3(2, 0, 1));
}

}  // namespace
}  // namespace lf::test
