// The creature unit: blows, blocks and pushes, death with loot and experience, the health bar,
// healing, spawning, the per-frame speed parameter and the commands the actions use.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "creatures/CreatureFixture.h"
#include "creatures/controller/CreatureSpawn.h"
#include "creatures/view/CreatureHealthBar.h"
#include "creatures/view/CreatureView.h"
#include "hero/controller/HeroController.h"
#include "loot/world/Item.h"
#include "loot/world/LocationItems.h"
#include "platform/animation/Animator.h"
#include "platform/log/Log.h"
#include "units/movement/AgentMovement.h"

namespace lf {
namespace {

// A creature that stands idle for long stretches: nothing it does disturbs the checks.
constexpr const char* IDLE_BEHAVIOUR = R"({"type": "CreatureDefaultBehaviour", "aggroRange": 0,
    "idleActions": ["Actions/Idle"], "aggroActions": ["Actions/Idle"], "cooldown": {"min": 100, "max": 100}})";
// The name must stay Idle: the behaviour above refers to "Actions/Idle", and WriteCreature puts
// this node under the one named Actions.
constexpr const char* IDLE_ACTION = R"({"name": "Idle", "components": [{"type": "CreatureIdleAction", "time": {"min": 100, "max": 100}}]})";

// Tests call Make and then drive the creature directly with Hit, RestoreHealth, Move or Show. Many
// check their results before another frame runs, so they see the immediate effect of the call.
class ControllerTest : public test::CreatureTest {
 protected:
  // `controller` is pasted as raw fields into the CreatureController's JSON object, so it is a
  // comma-separated list without braces. `name` is both the template and its file name; a test
  // that makes creatures with different fields gives each its own name.
  CreatureController* Make(const std::string& controller = R"("config": "TestBeast")", const std::string& name = "TestIdler",
                           const glm::vec3& at = {0, 0, 0}) {
    WriteCreature(name, IDLE_BEHAVIOUR, IDLE_ACTION, controller);
    CreatureController* creature = Spawn(name, at);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and cannot
    // compile in a function that returns a pointer. A failed spawn is reported here and null still
    // goes to the caller.
    EXPECT_NE(creature, nullptr);
    Run(2);
    return creature;
  }
  std::vector<Item*> Loot() const { return LocationItems::Of(*room_).GetItems(); }
};

TEST_F(ControllerTest, ABlockedBlowTakesNoHealthButPushesByExactlyOneAndRaisesOnHit) {
  // A block chance of 1 makes each blow a blocked one, so the result does not depend on the random
  // seed.
  CreatureController* creature = Make(R"("config": "TestBeast", "blockChance": 1)");
  int hits = 0, updates = 0;
  auto a = creature->onHit.Subscribe([&](CreatureController&, const Damage&) { ++hits; });
  auto b = creature->onHealthUpdated.Subscribe([&](UnitController&, float) { ++updates; });
  auto* movement = dynamic_cast<AgentMovement*>(creature->movement.Get());
  ASSERT_NE(movement, nullptr);
  // The forces cover none, exactly one and more than one; the push must come out as 1 for all
  // three, so a blocked blow ignores the force it carries.
  for (float force : {0.0f, 1.0f, 7.5f}) {
    creature->Hit(Damage(30.0f, glm::vec3(0, 0, -3), force));
    EXPECT_EQ(creature->injury(), 0.0f);
    // No frame runs between the blows, so this also shows that a new push replaces the last one:
    // added up, the lengths would be 1, 2 and 3.
    EXPECT_NEAR(glm::length(movement->impulse()), 1.0f, 1e-5f) << force;
    EXPECT_GT(movement->impulse().z, 0.0f);  // away from the blow
  }
  EXPECT_EQ(hits, 3);
  EXPECT_EQ(updates, 0);
}

TEST_F(ControllerTest, ABlowTakesItsShareOfHealthPushesByForceAndShowsOnTheBar) {
  CreatureController* creature = Make(R"("config": "TestBeast", "healthBarPrefab": "TestHealthBar")");
  CreatureHealthBar* bar = creature->healthBar();
  ASSERT_NE(bar, nullptr);
  auto* shown = dynamic_cast<test::TestBar*>(bar->view.Get());
  ASSERT_NE(shown, nullptr);
  EXPECT_FALSE(shown->shown);  // unhurt: hidden
  std::vector<float> rates;
  auto s = creature->onHealthUpdated.Subscribe([&](UnitController&, float rate) { rates.push_back(rate); });
  // Of 100 health, 25 is an injury of 0.25 and leaves a rate of 0.75. The vector (-2, 5, 0) loses
  // its height and becomes (-1, 0, 0); the push goes the opposite way with force 2, hence x = 2
  // below.
  creature->Hit(Damage(25.0f, glm::vec3(-2, 5, 0), 2.0f));
  EXPECT_FLOAT_EQ(creature->injury(), 0.25f);
  EXPECT_EQ(rates, std::vector<float>{0.75f});
  EXPECT_TRUE(shown->shown);
  EXPECT_FLOAT_EQ(shown->progress, 0.75f);
  auto* movement = dynamic_cast<AgentMovement*>(creature->movement.Get());
  EXPECT_NEAR(movement->impulse().x, 2.0f, 1e-5f);  // flattened, normalised, times force
  EXPECT_NEAR(movement->impulse().y, 0.0f, 1e-6f);
  // Read straight after the blow, before a frame lets the animator act on the trigger.
  EXPECT_TRUE(creature->view->animatorState()->IsTriggerSet("Hit"));
}

TEST_F(ControllerTest, AKillingBlowClampsRemovesTheBarAndHandsOutLootAndExpBeforeOnDied) {
  CreatureController* creature = Make(R"("config": "TestBeast", "healthBarPrefab": "TestHealthBar")");
  Node* barNode = &creature->healthBar()->node();
  // A weak handle can still be tested once the node is gone, which a plain pointer cannot.
  Weak<Node> bar = barNode;
  int updates = 0;
  std::size_t lootAtDeath = 0;
  // Starts at -1 so that an onDied that is never raised cannot be mistaken for a death that gave
  // no experience.
  int expAtDeath = -1;
  auto a = creature->onHealthUpdated.Subscribe([&](UnitController&, float) { ++updates; });
  // The handler samples loot and experience while the event is being raised. Checking them after
  // Hit would not show that they were handed out before onDied.
  auto b = creature->onDied.Subscribe([&](UnitController&) {
    lootAtDeath = Loot().size();
    expAtDeath = heroData_.exp;
  });
  // 500 against 100 health would be an injury of 5 without the clamp to 1.
  creature->Hit(Damage(500.0f, glm::vec3(0, 0, -1), 1.0f));
  EXPECT_EQ(creature->injury(), 1.0f);
  EXPECT_FALSE(creature->alive());
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(lootAtDeath, 3u);  // count 3, chance 1
  EXPECT_EQ(expAtDeath, 7);
  EXPECT_EQ(creature->healthBar(), nullptr);
  EXPECT_FALSE(creature->targetable());
  EXPECT_EQ(room_->creatureCount(), 0u);
  // The creature lets go of its bar within Hit, but the bar's node is only checked for destruction
  // after a frame.
  Run(1);
  EXPECT_FALSE(bar);  // destroyed with the creature's death
}

TEST_F(ControllerTest, ABlowOnADeadCreatureRaisesOnlyOnHit) {
  CreatureController* creature = Make();
  creature->Hit(Damage(500.0f, glm::vec3(0, 0, -1), 1.0f));
  // Counting starts after the killing blow, so the numbers belong to the second blow alone.
  int hits = 0, deaths = 0, updates = 0;
  auto a = creature->onHit.Subscribe([&](CreatureController&, const Damage&) { ++hits; });
  auto b = creature->onDied.Subscribe([&](UnitController&) { ++deaths; });
  auto c = creature->onHealthUpdated.Subscribe([&](UnitController&, float) { ++updates; });
  const std::size_t loot = Loot().size();
  creature->Hit(Damage(500.0f, glm::vec3(0, 0, -1), 1.0f));
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(deaths, 0);
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(Loot().size(), loot);
  // Still the 7 of the first death; paying twice would make it 14.
  EXPECT_EQ(heroData_.exp, 7);
}

TEST_F(ControllerTest, NoExperienceForAnEnemyWorthNothing) {
  // TestPauper has 50 health, no loot table and an exp of 0, so the blow kills it and leaves the
  // hero's experience untouched.
  CreatureController* creature = Make(R"("config": "TestPauper")", "TestPauperIdler");
  creature->Hit(Damage(500.0f, glm::vec3(0, 0, -1), 1.0f));
  EXPECT_FALSE(creature->alive());
  EXPECT_EQ(heroData_.exp, 0);
}

TEST_F(ControllerTest, LootTakesOneFreeSpotPerItemAndNoMore) {
  struct Case {
    const char* enemy;
    std::size_t dropped;
  } cases[] = {
      {"TestBeast", 3u},  // radius 1: plenty of spots for its three items
      {"TestMiser", 1u},  // radius 0.05: the one spot under it for three items
  };
  for (const Case& c : cases) {
    CreatureController* creature = Make(std::string(R"("config": ")") + c.enemy + "\"", std::string("TestIdler") + c.enemy);
    // Loot from the earlier case stays in the room. The second pass starts with 3 items and ends
    // with 4, so only the difference, 1, is compared.
    const std::size_t before = Loot().size();
    creature->Hit(Damage(500.0f, glm::vec3(0, 0, -1), 1.0f));
    std::vector<Item*> items = Loot();
    ASSERT_EQ(items.size() - before, c.dropped) << c.enemy;
    // Compares each pair of new items, which are expected at the end of the list. Three items give
    // three pairs; a single item gives none.
    for (std::size_t i = before; i < items.size(); ++i) {
      for (std::size_t j = before; j < i; ++j) {
        EXPECT_GT(glm::distance(items[i]->restingPosition(), items[j]->restingPosition()), 0.1f) << c.enemy;
      }
    }
  }
}

// The floor is 16 m wide and centred on the origin, so it ends at 8 m; a creature at (40, 0, 40)
// is far beyond the reach of its loot range of 1.
TEST_F(ControllerTest, NoFreeSpotLogsAndDropsNothingButDeathGoesOn) {
  // Off the floor: no walkable spot within the loot radius.
  CreatureController* creature = Make(R"("config": "TestBeast")", "TestIdler", {40.0f, 0.0f, 40.0f});
  LogCapture log;
  bool died = false;
  auto s = creature->onDied.Subscribe([&](UnitController&) { died = true; });
  creature->Hit(Damage(500.0f, glm::vec3(0, 0, -1), 1.0f));
  EXPECT_TRUE(log.Contains("No place for loot!"));
  EXPECT_TRUE(Loot().empty());
  EXPECT_TRUE(died);
  EXPECT_EQ(heroData_.exp, 7);
}

TEST_F(ControllerTest, HealingShowsOnTheBarAtOnceAndAtFullHealthStaysWhole) {
  CreatureController* creature = Make(R"("config": "TestBeast", "healthBarPrefab": "TestHealthBar")");
  auto* shown = dynamic_cast<test::TestBar*>(creature->healthBar()->view.Get());
  creature->Hit(Damage(40.0f, glm::vec3(0, 0, -1), 0.0f));
  EXPECT_FLOAT_EQ(shown->progress, 0.6f);
  // Injury goes from 0.4 to 0.1, so the bar shows 0.9. The next 50 is more than what is missing
  // and must stop at 0, not go negative, and hide the bar.
  creature->RestoreHealth(30.0f);
  EXPECT_FLOAT_EQ(creature->injury(), 0.1f);
  EXPECT_FLOAT_EQ(shown->progress, 0.9f);  // refreshed by the healing itself
  creature->RestoreHealth(50.0f);
  EXPECT_EQ(creature->injury(), 0.0f);
  EXPECT_FALSE(shown->shown);
  // At full health the healing effect still shows, where the creature stands; it is not put
  // under the creature, whose removal would destroy a pooled effect while it plays.
  creature->view->healingEffect = "TestPuff";
  creature->RestoreHealth(10.0f);
  EXPECT_EQ(creature->injury(), 0.0f);
  EXPECT_EQ(creature->node().Find("TestPuff"), nullptr);
  // Searches the whole scene, after the line above has ruled out the creature's own children. No
  // frame has run, so the effect's 0.5 removal delay cannot have ended.
  const Node* glow = runtime().scene().FindNode("TestPuff");
  ASSERT_NE(glow, nullptr);
  EXPECT_LT(glm::distance(glow->position(), creature->position()), 1e-4f);
}

TEST_F(ControllerTest, SpawningAMissingTemplateOrOneWithoutAControllerGivesNothing) {
  LogCapture log;
  EXPECT_EQ(CreatureSpawn::Spawn(*room_, "TestNowhere", glm::vec3(0.0f), glm::quat(1, 0, 0, 0), false), nullptr);
  // The TestCoin template exists but holds only a Coin component, so it gets as far as the
  // controller check.
  EXPECT_EQ(CreatureSpawn::Spawn(*room_, "TestCoin", glm::vec3(0.0f), glm::quat(1, 0, 0, 0), false), nullptr);
  EXPECT_TRUE(log.Contains("Template TestCoin has no CreatureController"));
  EXPECT_EQ(room_->creatureCount(), 0u);
}

TEST_F(ControllerTest, ASpawnedCreatureIsInTheRoomWithItsConfigAndSpeed) {
  CreatureController* creature = Make();
  EXPECT_EQ(creature->room(), room_);
  EXPECT_EQ(room_->creatureCount(), 1u);
  EXPECT_EQ(creature->config().id, "TestBeast");
  EXPECT_FLOAT_EQ(creature->health(), 100.0f);
  EXPECT_FLOAT_EQ(creature->movement->speed(), 2.0f);
  // Base damage 10 times the factor 1.5.
  EXPECT_FLOAT_EQ(creature->GetDamage(1.5f), 15.0f);
  EXPECT_TRUE(creature->targetable());
  EXPECT_EQ(creature->hero(), hero_);
  EXPECT_EQ(creature->title(), "TestBeast.title");  // no localisation in the test content
}

TEST_F(ControllerTest, TheViewSpeedFollowsTheMovementEveryFrame) {
  CreatureController* creature = Make();
  Animator* animator = creature->view->animatorState();
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
  creature->Move(glm::vec3(5.0f, 0.0f, 0.0f));
  // At 1/60 s a frame this is a third of a second. With acceleration 20 and speed 2 the creature
  // covers well under a metre of the five, so it is still moving when measured.
  Run(20);
  const float speed = glm::length(creature->movement->velocity());
  EXPECT_GT(speed, 0.5f);
  // The parameter is the speed divided by 3.5: at the full speed of 2 it is about 0.57.
  EXPECT_NEAR(animator->GetFloat("Speed"), speed / 3.5f, 0.05f);
}

TEST_F(ControllerTest, ShowHidesTheBodyAndTheBarButKeepsItTargetable) {
  CreatureController* creature = Make(R"("config": "TestBeast", "healthBarPrefab": "TestHealthBar")");
  creature->Show(false);
  EXPECT_FALSE(creature->view->visible());
  EXPECT_FALSE(creature->healthBar()->node().activeSelf());
  EXPECT_TRUE(creature->targetable());
  creature->Show(true);
  EXPECT_TRUE(creature->view->visible());
  EXPECT_TRUE(creature->healthBar()->node().activeSelf());
}

TEST_F(ControllerTest, RemovingALivingCreatureReleasesIt) {
  CreatureController* creature = Make();
  Weak<CreatureController> handle = creature;
  room_->Remove();
  // The creature is still read here, after the removal but before the next frame; after Run only
  // the weak handle may be used.
  EXPECT_FALSE(creature->targetable());
  Run(1);
  EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace lf
