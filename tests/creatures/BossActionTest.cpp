// The boss actions on small fixtures: the dragon's take-off gust, its shots in flight and its
// landing (also when it is killed up there), the rain of fire from its cast event, and the
// reaper's ring of missiles (its spacing, a hero behind a pillar, the hero's death) and hidden
// renderers.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "creatures/SpecialActionFixture.h"
#include "creatures/boss/DragonFlyAttackAction.h"
#include "creatures/boss/DragonMassiveAttackAction.h"
#include "creatures/boss/DragonView.h"
#include "creatures/boss/ReaperSpecialAttackAction.h"
#include "creatures/boss/ReaperView.h"
#include "creatures/controller/CreatureBehaviour.h"
#include "creatures/view/CreatureMath.h"
#include "hero/controller/HeroController.h"
#include "platform/colliders/ColliderComponent.h"
#include "platform/render_nodes/RenderComponents.h"
#include "units/projectiles/Missile.h"

namespace lf {
namespace {

using test::SpecialActionTest;
using test::TestArea;
using test::TestShot;

// Performs the special actions of the dragon and the reaper against a placed hero and checks the
// shots, the blasts, the push and whether the creature can be seen and targeted. A test builds the
// action from JSON with Make, places the hero, starts it with Perform and steps it with Drive or
// DriveUntil until completions_ counts its end. One test lets the creature's behaviour start the
// action instead, to see death interrupt it. TestShot::launches is shared, so tests that count
// shots clear it first.
constexpr const char* DRAGON_VIEW = R"({"type": "DragonView", "meshRenderer": "Model"})";
// "Extra" is a second renderer beside the model, there to show that hiding the reaper covers more
// than its main mesh.
constexpr const char* REAPER_VIEW = R"({"type": "ReaperView", "meshRenderer": "Model", "renderers": ["Extra"]})";

// Gives only the action's fields, without braces, to be put into its component. std::to_string
// writes 3 as 3.000000, which JSON reads as the same number.
std::string Flight(float attacksCount) {
  return R"("attackRange": {"min": 3, "max": 10}, "windForce": 2, "windEffect": "TestPuff", "firePoint": "FirePoint",
            "mountPrefab": "TestShot", "minAimAngle": 20, "attackDelay": {"min": 0.2, "max": 0.2},
            "damageMultiplier": 0.5, "cooldown": {"min": 9, "max": 9}, "attacksCount": )" + std::to_string(attacksCount);
}

// Only for creatures made with DRAGON_VIEW: with another view the cast gives null, which is
// dereferenced here.
DragonView& DragonOf(CreatureController& creature) { return *dynamic_cast<DragonView*>(creature.view.Get()); }

TEST_F(SpecialActionTest, ADragonTakingOffBlowsBackOnlyAHeroStandingTooNear) {
  // The far case goes first, so no puff of wind from the near case can be found when the test
  // expects none.
  for (const float distance : {5.0f, 1.0f}) {
    SCOPED_TRACE(distance);
    auto& fly = Make<DragonFlyAttackAction>(distance < 3 ? "TestDragonNear" : "TestDragonFar", "DragonFlyAttackAction",
                                            Flight(1), {0.0f, 0.0f, -3.0f}, {0, 0, 1}, DRAGON_VIEW);
    // The dragon stands at z = -3, so the hero is put at z = 2 and then at z = -2. Only the second
    // distance, 1, is below the attackRange minimum of 3.
    PlaceHero({0.0f, 0.0f, -3.0f + distance});
    heroMovement_->pushes.clear();
    Perform(fly);
    EXPECT_FALSE(creature_->targetable());
    EXPECT_TRUE(DragonOf(*creature_).flying());
    if (distance < 3.0f) {
      ASSERT_EQ(heroMovement_->pushes.size(), 1u);
      EXPECT_LT(glm::distance(heroMovement_->pushes[0], glm::vec3(0.0f, 0.0f, 2.0f)), 0.01f);  // away, windForce long
      EXPECT_NE(runtime().scene().FindNode("TestPuff"), nullptr);
    } else {
      EXPECT_TRUE(heroMovement_->pushes.empty());
      EXPECT_EQ(runtime().scene().FindNode("TestPuff"), nullptr);
    }
    // The flight is still under way here. It is ended and the dragon removed, with a frame to
    // follow, before the next case puts another one on the same spot.
    fly.Release();
    creature_->Remove();
    Run(1);
  }
}

TEST_F(SpecialActionTest, AFlightFiresItsShotsWhileTheHeroStaysInRangeThenLands) {
  // Both cases allow three shots, so the expected number differs only by what the hero does.
  struct Case {
    const char* name;
    bool heroLeaves;  // steps out of range during the first shot
    std::size_t shots;
  };
  for (const Case& c : {Case{"the hero stays", false, 3}, Case{"the hero runs off", true, 1}}) {
    SCOPED_TRACE(c.name);
    TestShot::launches.clear();
    auto& fly = Make<DragonFlyAttackAction>(c.heroLeaves ? "TestDragonA" : "TestDragonB", "DragonFlyAttackAction", Flight(3),
                                            {0.0f, 0.0f, -3.0f}, {0, 0, 1}, DRAGON_VIEW);
    PlaceHero({0.0f, 0.0f, 2.0f});
    Perform(fly);
    if (c.heroLeaves) {
      // Waits for the first launch, so that the hero leaves after exactly one shot and not before
      // the flight has fired at all.
      ASSERT_TRUE(DriveUntil(fly, 120, [] { return !TestShot::launches.empty(); }));
      // From z = -3 to z = 7.5 is 10.5, just over the maximum of 10.
      PlaceHero({0.0f, 0.0f, 7.5f});  // beyond attackRange.max
    }
    ASSERT_TRUE(DriveUntil(fly, 600, [&] { return completions_ > 0; }));
    EXPECT_EQ(TestShot::launches.size(), c.shots);
    for (const TestShot::Launch& shot : TestShot::launches) EXPECT_FLOAT_EQ(shot.damage, 5.0f);
    EXPECT_TRUE(creature_->targetable());
    EXPECT_FALSE(DragonOf(*creature_).flying());
    // The cooldown starts at 9 s on landing and may already have lost a frame when it is read,
    // hence a tolerance of one and a half frames.
    EXPECT_NEAR(fly.timer(), 9.0f, 1.5f / 60.0f);
    creature_->Remove();
    Run(1);
  }
}

TEST_F(SpecialActionTest, ADragonKilledInFlightComesDownAndShootsNoMore) {
  auto& fly = Make<DragonFlyAttackAction>("TestDragon", "DragonFlyAttackAction", Flight(5), {0.0f, 0.0f, -3.0f},
                                          {0, 0, 1}, DRAGON_VIEW);
  PlaceHero({0.0f, 0.0f, 2.0f});
  TestShot::launches.clear();
  creature_->behaviour->Aggro(&hero());  // its behaviour performs the flight
  ASSERT_TRUE(fly.inProcess());
  // A third of a second: long enough to be in the air, and far too short for five shots and a
  // landing.
  Run(20);
  ASSERT_TRUE(DragonOf(*creature_).flying());
  // In flight the dragon is not targetable, but that does not stop Hit, which is called on it
  // directly.
  creature_->Hit(Damage(1000.0f, hero().position(), 0.0f));  // a blow that reaches it up there (a trap, poison)
  ASSERT_FALSE(creature_->alive());
  EXPECT_FALSE(fly.inProcess());
  EXPECT_FALSE(DragonOf(*creature_).flying());
  // Shots fired before the death are allowed, so the count is taken now and only has to stay the
  // same.
  const std::size_t shots = TestShot::launches.size();
  Run(120);
  EXPECT_EQ(TestShot::launches.size(), shots);
  // Death interrupts the flight and does not count as completing it.
  EXPECT_EQ(completions_, 0);
}

TEST_F(SpecialActionTest, TheRainOfFireFallsFromTheCastEventUntilItsTimeIsUp) {
  // The first three points lie 1 from the hero at (0, 0, 2), inside the attackRange of 2.5. The
  // last is 10 away and has to be left out.
  room_->points = {{1.0f, 0.0f, 2.0f}, {-1.0f, 0.0f, 2.0f}, {0.0f, 0.0f, 3.0f}, {6.0f, 0.0f, -6.0f}};
  auto& rain = Make<DragonMassiveAttackAction>("TestDragon", "DragonMassiveAttackAction",
      R"("spawnVector": {"x": 0, "y": 8, "z": 0}, "mountPrefab": "TestShot", "attackRange": 2.5, "attackTime": 10,
         "intensity": 2, "damageMultiplier": 0.5, "cooldown": {"min": 20, "max": 20})",
      {0.0f, 0.0f, -4.0f}, {0, 0, 1}, DRAGON_VIEW);
  PlaceHero({0.0f, 0.0f, 2.0f});
  TestShot::launches.clear();
  Perform(rain);
  EXPECT_FALSE(creature_->targetable());
  // 14 frames are 0.23 s, just short of the cast event.
  Drive(rain, 14);  // the cast event comes at 0.25 s
  EXPECT_TRUE(TestShot::launches.empty());
  ASSERT_TRUE(DriveUntil(rain, 700, [&] { return completions_ > 0; }));
  // Two a second from the cast event (0.25 s) until ten seconds after the start.
  EXPECT_GE(TestShot::launches.size(), 18u);
  EXPECT_LE(TestShot::launches.size(), 20u);
  for (const TestShot::Launch& drop : TestShot::launches) {
    // Each drop starts at its target plus spawnVector, so taking off the height of 8 gives back
    // the spot it aims at.
    const glm::vec3 target = drop.position - glm::vec3(0.0f, 8.0f, 0.0f);
    EXPECT_LT(glm::distance(target, hero().position()), 2.5f);  // the far spot is never a target
    EXPECT_LT(glm::distance(drop.forward, glm::vec3(0.0f, -1.0f, 0.0f)), 1e-3f);
    EXPECT_FLOAT_EQ(drop.damage, 5.0f);
  }
  EXPECT_TRUE(creature_->targetable());
  EXPECT_FALSE(DragonOf(*creature_).flying());
  EXPECT_NEAR(rain.timer(), 20.0f, 1.5f / 60.0f);
}

constexpr const char* RING = R"("spawnRange": 3, "launchDelay": {"min": 0.2, "max": 0.2}, "missilePrefab": "TestSoul",
    "effectPrefab": "TestArea", "damageMultiplier": 0.5, "missilesCount": 4, "cooldown": {"min": 10, "max": 10})";

TEST_F(SpecialActionTest, TheReapersRingSpacesItsMissilesEvenlyAndHidesItsWholeBody) {
  auto& ring = Make<ReaperSpecialAttackAction>("TestReaper", "ReaperSpecialAttackAction", RING, {0.0f, 0.0f, -3.0f},
                                               {0, 0, 1}, REAPER_VIEW);
  PlaceHero({0.0f, 0.0f, 4.0f});
  Perform(ring);
  ASSERT_TRUE(DriveUntil(ring, 40, [&] { return !ring.missiles().empty(); }));
  // A copy, as the action's own list is emptied by Release further down.
  const std::vector<Missile*> missiles = ring.missiles();
  ASSERT_EQ(missiles.size(), 4u);
  const glm::vec3 centre = creature_->position();
  for (std::size_t k = 0; k < missiles.size(); ++k) {
    const glm::vec3 offset = missiles[k]->position() - centre;
    EXPECT_NEAR(glm::length(offset), 3.0f, 1e-3f);
    // The modulo also compares the last missile with the first. Four equal steps of 360 / 4 = 90
    // degrees close the circle, so no gap can hide at its end.
    const glm::vec3 next = missiles[(k + 1) % missiles.size()]->position() - centre;
    EXPECT_NEAR(creature_math::Angle(offset, next), 90.0f, 0.05f);
  }
  EXPECT_FALSE(creature_->targetable());
  EXPECT_FALSE(creature_->view->visible());
  const auto* extra = creature_->node().Find("Extra")->GetComponent<MeshRenderer>();
  EXPECT_FALSE(extra->enabled());  // the extra renderers vanish with the body
  // Released halfway, the action has to undo the hiding itself, or the reaper would stay
  // invisible.
  ring.Release();
  EXPECT_TRUE(ring.missiles().empty());
  EXPECT_TRUE(creature_->view->visible());
  EXPECT_TRUE(extra->enabled());
}

TEST_F(SpecialActionTest, TheReapersMissilesFindAHeroBehindAPillarAndTheReaperReturns) {
  Node* pillar = runtime().scene().CreateNode("Pillar", &room_->node());
  pillar->SetPosition({0.0f, 0.0f, 0.5f});
  auto* box = pillar->AddComponent<BoxCollider>();
  // The pillar covers x from -0.6 to 0.6 and z from -0.1 to 1.1, across the straight line from the
  // reaper at z = -3 to the hero at z = 3. Half its height as the centre stands it on the floor.
  box->size = glm::vec3(1.2f, 3.0f, 1.2f);
  box->center = glm::vec3(0.0f, 1.5f, 0.0f);
  auto& ring = Make<ReaperSpecialAttackAction>("TestReaper", "ReaperSpecialAttackAction", RING, {0.0f, 0.0f, -3.0f},
                                               {0, 0, 1}, REAPER_VIEW);
  PlaceHero({0.0f, 0.0f, 3.0f});  // the pillar stands between them
  Perform(ring);
  ASSERT_TRUE(DriveUntil(ring, 900, [&] { return completions_ > 0; }));
  // One blast for each missile: none may be lost at the pillar.
  ASSERT_EQ(TestArea::made.size(), 4u);
  for (const TestArea::Made& blast : TestArea::made) {
    EXPECT_LT(glm::distance(blast.position, hero().position()), 2.0f);  // within its last leg round the hero
    EXPECT_FLOAT_EQ(blast.damage, 5.0f);
  }
  EXPECT_TRUE(creature_->targetable());
  EXPECT_TRUE(creature_->view->visible());
  EXPECT_NEAR(ring.timer(), 10.0f, 1.5f / 60.0f);
}

TEST_F(SpecialActionTest, KillingTheHeroUnderTheRingRemovesTheMissilesAndBringsTheReaperBack) {
  auto& ring = Make<ReaperSpecialAttackAction>("TestReaper", "ReaperSpecialAttackAction",
      R"("spawnRange": 3, "launchDelay": {"min": 3, "max": 3}, "missilePrefab": "TestSoul", "effectPrefab": "TestArea",
         "missilesCount": 4, "cooldown": {"min": 10, "max": 10})",
      {0.0f, 0.0f, -3.0f}, {0, 0, 1}, REAPER_VIEW);
  PlaceHero({0.0f, 0.0f, 4.0f});
  Perform(ring);
  ASSERT_TRUE(DriveUntil(ring, 40, [&] { return !ring.missiles().empty(); }));
  // Weak handles are taken before the death, because the ring's list is empty afterwards and plain
  // pointers could not tell that the missiles are gone.
  std::vector<Weak<Missile>> flying;
  for (Missile* missile : ring.missiles()) flying.emplace_back(missile);
  hero().Die();
  // The action completes inside Die, before another frame runs.
  EXPECT_EQ(completions_, 1);
  EXPECT_TRUE(ring.missiles().empty());
  EXPECT_TRUE(creature_->targetable());
  EXPECT_TRUE(creature_->view->visible());
  Run(2);
  for (const Weak<Missile>& missile : flying) EXPECT_FALSE(missile);
  // The missiles vanish without going off, so no blast area is made.
  EXPECT_TRUE(TestArea::made.empty());
}

TEST_F(SpecialActionTest, AReaperGoneWithItsRoomNoLongerListensForTheHerosDeath) {
  auto& ring = Make<ReaperSpecialAttackAction>("TestReaper", "ReaperSpecialAttackAction", RING, {0.0f, 0.0f, -3.0f},
                                               {0, 0, 1}, REAPER_VIEW);
  PlaceHero({0.0f, 0.0f, 4.0f});
  Perform(ring);
  // The ring appears within 40 steps in the tests above, so the action is well under way when the
  // reaper is removed.
  Drive(ring, 40);
  creature_->Remove();
  // Lets the removal finish first, so that the hero dies with the reaper really gone.
  Run(2);
  hero().Die();  // would reach the destroyed reaper if it still listened
  Run(2);
  EXPECT_EQ(completions_, 0);
}

}  // namespace
}  // namespace lf
