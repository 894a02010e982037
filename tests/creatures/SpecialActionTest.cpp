// The special creature actions on small fixtures: the dash's runs and strikes, burrowing (also
// struck at while under ground, and broken off before it sinks), the hidden strike, the teleport
// to the hero's far side (also with nothing there), relocation, summoning with its frozen
// cooldown, healing, the guard and the grenade.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "creatures/SpecialActionFixture.h"
#include "creatures/actions/special/CreatureBurrowAttackAction.h"
#include "creatures/actions/special/CreatureDashAttackAction.h"
#include "creatures/actions/special/CreatureDefenceAction.h"
#include "creatures/actions/special/CreatureGrenadeAttackAction.h"
#include "creatures/actions/special/CreatureHealAction.h"
#include "creatures/actions/special/CreatureHiddenAttackAction.h"
#include "creatures/actions/special/CreatureRelocationAction.h"
#include "creatures/actions/special/CreatureSummonAction.h"
#include "creatures/actions/special/CreatureTeleportAction.h"
#include "creatures/controller/CreatureBehaviour.h"
#include "creatures/behaviours/CreatureDefaultBehaviour.h"
#include "creatures/view/CreatureMath.h"
#include "creatures/view/CreatureView.h"
#include "hero/controller/HeroController.h"
#include "platform/colliders/PhysicsScene.h"
#include "units/combat/Strike.h"
#include "units/combat/UnitLayers.h"
#include "units/movement/Movement.h"

namespace lf {
namespace {

// The cooldown drawn at completion may have counted down for the rest of that frame.
constexpr float COUNTDOWN = 1.5f / 60.0f;
// A JSON fragment without a trailing comma: callers put it last among their fields and end their
// own part with a comma.
constexpr const char* SURFACE = R"("attackSurface": {"size": {"x": 1.6, "y": 2, "z": 2.4}, "offset": {"x": 0, "y": 1, "z": 1.2}})";

using test::SpecialActionTest;
using test::TestArea;

// ---- Dash ----

TEST_F(SpecialActionTest, ADashRunsThroughTheHeroUnlessTheFloorEndsTooSoon) {
  // The floor ends near z = 8. The hero stands 2 units ahead of the creature; a run is 8 long.
  struct Case {
    const char* name;
    float start;
    int points;
    bool runs;
    float endZ;  // where the run ends, when it runs
  };
  // The first run goes from -6 by the full 8 to 2. From 1.5 it is cut to 7.6, the edge less the
  // agent's radius of 0.4, which leaves 6.1 and so more than the minimum of 4. From 5 there are
  // only about 3 units of floor, less than the minimum, so no run starts.
  const Case cases[] = {
      {"the whole run fits", -6.0f, 1, true, 2.0f},
      {"cut by the edge, still long enough", 1.5f, 1, true, 7.6f},
      {"cut by the edge too soon", 5.0f, 1, false, 0.0f},
      {"no runs configured", -6.0f, 0, false, 0.0f},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has a template name of its own, so the result doesn't depend on whether a file
    // rewritten under the same name would be read again.
    const std::string name = "TestDasher" + std::to_string(index++);
    auto& dash = Make<CreatureDashAttackAction>(name, "CreatureDashAttackAction",
        std::string(R"("range": {"min": 4, "max": 8}, "speed": 6, "hitCooldown": 1, "cooldown": {"min": 3, "max": 3}, "pointsCount": )") +
            std::to_string(c.points) + ", " + SURFACE,
        {0.0f, 0.0f, c.start});
    PlaceHero({0.0f, 0.0f, c.start + 2.0f});
    Run(1);
    // Taken after a frame has run, so that any settling on the floor after the spawn isn't
    // mistaken for movement.
    const glm::vec3 before = creature_->position();
    Perform(dash);
    if (c.runs) {
      EXPECT_EQ(completions_, 0);
      EXPECT_NEAR(dash.destination().z, c.endZ, 0.45f);
      // The action's own speed replaces the agent's 2 for the length of the run.
      EXPECT_FLOAT_EQ(creature_->movement->speed(), 6.0f);
      // 8 units at speed 6 take about 1.3 seconds, or 80 frames; 240 leaves room for speeding up.
      ASSERT_TRUE(DriveUntil(dash, 240, [&] { return completions_ > 0; }));
      EXPECT_NEAR(creature_->position().z, c.endZ, 0.5f);
      EXPECT_NEAR(dash.timer(), 3.0f, COUNTDOWN);
    } else {
      // Completes at once, without moving and with its speed back.
      EXPECT_EQ(completions_, 1);
      // Compared exactly, unlike the run above: the action completed inside Perform, so no frame
      // has yet counted the cooldown down.
      EXPECT_FLOAT_EQ(dash.timer(), 3.0f);
      Drive(dash, 30);
      EXPECT_LT(glm::distance(creature_->position(), before), 0.05f);
    }
    // Holds for both outcomes: the template's speed of 2 must be back, or the creature would go on
    // walking at the speed of its dash.
    EXPECT_FLOAT_EQ(creature_->movement->speed(), 2.0f);
    creature_->Remove();
    Run(1);
  }
}

TEST_F(SpecialActionTest, ADashStrikesAtMostOncePerHitCooldownWithItsPush) {
  auto& dash = Make<CreatureDashAttackAction>("TestRammer", "CreatureDashAttackAction",
      std::string(R"("range": {"min": 1, "max": 8}, "pointsCount": 3, "speed": 4, "hitCooldown": 0.5, "pushinForce": 2.5, )") + SURFACE,
      {0.0f, 0.0f, -5.0f});
  PlaceHero({0.0f, 0.0f, -3.0f});
  Perform(dash);
  std::vector<float> times;
  float time = 0.0f;
  // One frame at a time, so that each blow's time is known to the frame. The limit of 600 frames,
  // ten seconds, keeps a dash that never completes from hanging the test.
  for (int i = 0; i < 600 && completions_ == 0; ++i) {
    const std::size_t before = target().blows.size();
    Drive(dash, 1);
    time += FRAME;
    if (target().blows.size() > before) times.push_back(time);
  }
  // The three configured runs count as one action, so there is a single completion at the end of
  // the last.
  EXPECT_EQ(completions_, 1);
  ASSERT_FALSE(times.empty());
  // Half a frame of tolerance takes up the rounding of the summed times but not a blow that comes
  // a frame early: 29 frames are 0.483 s, below the limit of 0.492 s.
  for (std::size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 0.5f - FRAME / 2);
  for (const Damage& blow : target().blows) {
    EXPECT_FLOAT_EQ(blow.force, 2.5f);
    EXPECT_EQ(blow.effect.type, StatusEffectType::None);
  }
}

// ---- Burrow ----

TEST_F(SpecialActionTest, ABurrowerSinksAtItsCastSurfacesWhereTheHeroStoodAndStrikesLater) {
  auto& burrow = Make<CreatureBurrowAttackAction>("TestWorm", "CreatureBurrowAttackAction",
      std::string(R"("relocationDelay": 1, "attackDelay": 0.5, "cooldown": {"min": 4, "max": 4}, )") + SURFACE,
      {0.0f, 0.0f, -3.0f});
  PlaceHero({0.0f, 0.0f, 2.0f});
  Perform(burrow);
  // 10 frames are 0.17 s, short of the cast event at 0.25 s, so the creature must still be visible
  // and open to attack.
  Drive(burrow, 10);  // before the cast event
  EXPECT_TRUE(creature_->targetable());
  EXPECT_TRUE(creature_->view->visible());
  Drive(burrow, 10);  // past the cast event at 0.25 s
  EXPECT_TRUE(burrow.underground());
  EXPECT_FALSE(creature_->targetable());
  EXPECT_FALSE(creature_->view->visible());

  // The hero's swing over the spot finds nothing to strike while it is under ground.
  const PhysicsScene* physics = runtime().Service<PhysicsScene>();
  // Asks the physics scene itself, since a swing finds its targets by layer: an untargetable
  // creature whose collider still answered here could be struck. The sphere is centred at 0.8, the
  // height of the capsule's centre.
  const std::vector<SceneHit> found =
      physics->OverlapSphere(creature_->position() + glm::vec3(0, 0.8f, 0), 1.0f, LayerBit(CREATURE_LAYER));
  EXPECT_TRUE(found.empty());

  // Moved while the creature is already under ground, so surfacing here shows that the spot is
  // chosen when the delay ends and not when the action starts.
  PlaceHero({2.0f, 0.0f, 1.0f});
  // Brings the total to 80 frames, 1.33 s. The creature sank at 0.25 s and the delay of 1 s ended
  // at 1.25 s, while the attack delay of 0.5 s still runs until about 1.75 s; hence the Unburrow
  // state and the body still hidden.
  Drive(burrow, 60);  // the relocation delay is over: up where the hero stands now
  EXPECT_EQ(burrow.state(), CreatureBurrowAttackAction::State::Unburrow);
  EXPECT_NEAR(glm::distance(creature_->position(), glm::vec3(2.0f, 0.0f, 1.0f)), 0.0f, 0.3f);
  EXPECT_FALSE(creature_->view->visible());
  PlaceHero({2.0f, 0.0f, 2.0f});  // the hero steps on; the strike comes where it is by then
  ASSERT_TRUE(DriveUntil(burrow, 120, [&] { return completions_ > 0; }));
  EXPECT_TRUE(creature_->targetable());
  EXPECT_TRUE(creature_->view->visible());
  ASSERT_EQ(target().blows.size(), 1u);
  // The strike's point lies one unit ahead of the creature. Surfaced near (2, 0, 1) and facing +z,
  // it strikes at about (2, 0, 2), where the hero has stepped.
  const glm::vec3 expected = creature_->position() + creature_->forward();
  EXPECT_LT(glm::distance(target().blows[0].point, expected), 0.05f);
  EXPECT_NEAR(burrow.timer(), 4.0f, COUNTDOWN);
}

TEST_F(SpecialActionTest, ABurrowerStruckBeforeItSinksGivesUpInsteadOfWaitingForever) {
  auto& burrow = Make<CreatureBurrowAttackAction>("TestWorm", "CreatureBurrowAttackAction",
      std::string(R"("relocationDelay": 1, "attackDelay": 0.5, "cooldown": {"min": 4, "max": 4}, )") + SURFACE,
      {0.0f, 0.0f, -3.0f});
  PlaceHero({0.0f, 0.0f, 2.0f});
  Perform(burrow);
  Drive(burrow, 10);
  // Lands at 0.17 s, before the cast event. It relies on the transition from Cast to Hit that the
  // fixture adds to the animator; the event that would sink the creature then doesn't come, and
  // the action must complete without it.
  creature_->Hit(Damage(1.0f, hero().position(), 0.0f));  // the hit reaction breaks the cast off
  ASSERT_TRUE(DriveUntil(burrow, 60, [&] { return completions_ > 0; }));
  // Another second after the completion, so that a late cast event or relocation would show up in
  // the checks below.
  Drive(burrow, 60);
  EXPECT_FALSE(burrow.underground());
  EXPECT_TRUE(creature_->targetable());
  EXPECT_TRUE(creature_->view->visible());
}

TEST_F(SpecialActionTest, ABurrowerReleasedUnderGroundComesBackUp) {
  auto& burrow = Make<CreatureBurrowAttackAction>("TestWorm", "CreatureBurrowAttackAction",
      std::string(R"("relocationDelay": 5, )") + SURFACE, {0.0f, 0.0f, -3.0f});
  Perform(burrow);
  // 40 frames are 0.67 s: past the cast event, yet far from the end of the 5 s delay, so Release
  // meets the creature in the middle of its wait under ground.
  Drive(burrow, 40);
  ASSERT_TRUE(burrow.underground());
  // Release has to undo by itself what sinking did, because no later update will bring the
  // creature up.
  burrow.Release();
  EXPECT_TRUE(creature_->targetable());
  EXPECT_TRUE(creature_->view->visible());
  EXPECT_FALSE(burrow.inProcess());
}

// ---- Hidden ----

TEST_F(SpecialActionTest, AHiddenCreatureCreepsBehindTheHeroAndStrikesOnlyIfNearWhenItShows) {
  // The two rounds differ only in where the hero stands when the creature shows itself, so the
  // difference in blows comes from that distance alone.
  for (const bool heroFar : {false, true}) {
    SCOPED_TRACE(heroFar ? "the hero is far when it shows" : "the hero is near");
    auto& hide = Make<CreatureHiddenAttackAction>(heroFar ? "TestLurkerFar" : "TestLurker", "CreatureHiddenAttackAction",
        std::string(R"("attackRange": {"min": 1, "max": 2}, "hideTime": {"min": 3.5, "max": 3.5}, "damageMultiplier": 2,
                    "cooldown": {"min": 6, "max": 6}, )") + SURFACE,
        {0.0f, 0.0f, -3.0f});
    PlaceHero({0.0f, 0.0f, 2.0f});  // facing +z: behind it is z = 1
    // Both rounds strike the same target, so blows left from the first would spoil the count in
    // the second.
    target().blows.clear();
    Perform(hide);
    Drive(hide, 35);
    EXPECT_TRUE(hide.pursue());
    EXPECT_FALSE(creature_->targetable());
    EXPECT_FALSE(creature_->view->visible());
    // 185 frames in all, 3.1 s, so the hide time of 3.5 s isn't over: the creature has reached its
    // place behind the hero but hasn't yet shown itself.
    Drive(hide, 150);
    EXPECT_LT(glm::distance(creature_->position(), glm::vec3(0.0f, 0.0f, 1.0f)), 0.6f);
    // From about (0, 0, 1) the hero is now 7.8 units away, well outside the attack range of at
    // most 2.
    if (heroFar) PlaceHero({6.0f, 0.0f, 6.0f});
    ASSERT_TRUE(DriveUntil(hide, 120, [&] { return completions_ > 0; }));
    EXPECT_TRUE(creature_->targetable());
    EXPECT_TRUE(creature_->view->visible());
    EXPECT_EQ(target().blows.size(), heroFar ? 0u : 1u);
    // The damage multiplier of 2 on a base of 10. The grenade test below rests on the same base:
    // 1.5 times 10 is 15.
    if (!heroFar) EXPECT_FLOAT_EQ(target().blows[0].value, 20.0f);
    EXPECT_NEAR(hide.timer(), 6.0f, COUNTDOWN);
    creature_->Remove();
    Run(1);
  }
}

TEST_F(SpecialActionTest, ReleasingAHiddenCreatureShowsIt) {
  auto& hide = Make<CreatureHiddenAttackAction>("TestLurker", "CreatureHiddenAttackAction",
      std::string(R"("attackRange": {"min": 1, "max": 2}, "hideTime": {"min": 5, "max": 5}, )") + SURFACE, {0.0f, 0.0f, -3.0f});
  Perform(hide);
  // 0.67 s into a hide time of 5 s, so the creature is hidden when it is released.
  Drive(hide, 40);
  ASSERT_FALSE(creature_->view->visible());
  hide.Release();
  EXPECT_TRUE(creature_->targetable());
  EXPECT_TRUE(creature_->view->visible());
}

// ---- Teleport ----

TEST_F(SpecialActionTest, ATeleportLandsOnTheFarSideOfTheHeroAtItsCastEventOrNotAtAll) {
  // The hero stands by a wall at z = 0 ... 0.5 behind it: the far side has a single spot, squeezed
  // against the wall, besides spots on the creature's own side.
  struct Case {
    const char* name;
    std::vector<glm::vec3> points;
    bool lands;
  };
  // The three spots are all 2.5 to 2.6 units from the hero, within the range of 2 to 4, so only
  // their side tells them apart. The creature comes from -z, and (-2.6, 0, 0.3) is the one spot
  // with a positive z.
  const Case cases[] = {
      {"a spot beside the wall", {{0.0f, 0.0f, -2.5f}, {1.5f, 0.0f, -2.0f}, {-2.6f, 0.0f, 0.3f}}, true},
      {"only spots on its own side", {{0.0f, 0.0f, -2.5f}, {1.5f, 0.0f, -2.0f}}, false},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    room_->points = c.points;
    auto& blink = Make<CreatureTeleportAction>("TestBlinker" + std::to_string(index++), "CreatureTeleportAction",
        R"("range": {"min": 2, "max": 4}, "cooldown": {"min": 5, "max": 5}, "teleportEffect": "TestPuff")", {0.0f, 0.0f, -3.0f});
    PlaceHero({0.0f, 0.0f, 0.0f});
    const glm::vec3 start = creature_->position();
    // Several rounds from the same start, so that a wrong pick made only now and then has more
    // chances to show.
    for (int round = 0; round < 4; ++round) {
      // The far side is judged from where the creature stands, so after a landing it has to go
      // back before the next round.
      creature_->movement->Relocate(start);
      // Runs although the last round's cooldown is still counting: Perform doesn't wait for the
      // timer, so heeding it is up to the caller.
      Perform(blink);
      if (!c.lands) {
        EXPECT_EQ(completions_, 1);
        EXPECT_FLOAT_EQ(blink.timer(), 5.0f);
        Drive(blink, 40);
        EXPECT_LT(glm::distance(creature_->position(), start), 0.05f);
        continue;
      }
      Drive(blink, 10);
      EXPECT_LT(glm::distance(creature_->position(), start), 0.05f);  // not before the cast event
      ASSERT_TRUE(DriveUntil(blink, 40, [&] { return completions_ > 0; }));
      const glm::vec3 fromHero = glm::normalize(creature_->position() - hero().position());
      // A dot product of zero or less means at least 90 degrees between the landing spot and the
      // start as seen from the hero. Here it is about -0.3 / 2.62 = -0.11.
      EXPECT_LE(glm::dot(fromHero, glm::normalize(start - hero().position())), 0.0f);
      EXPECT_NEAR(glm::distance(creature_->position(), glm::vec3(-2.6f, 0.0f, 0.3f)), 0.0f, 0.3f);
      EXPECT_NEAR(blink.timer(), 5.0f, COUNTDOWN);
    }
    creature_->Remove();
    Run(1);
  }
}

// ---- Relocation ----

TEST_F(SpecialActionTest, ARelocationWalksToASpotInItsRingOrCompletesAtOnce) {
  // Measured from the creature at (0, 0, -3), the spots are 6, 3 and 7 units away, so only the
  // second lies in the ring of 2 to 4.
  room_->points = {{0.0f, 0.0f, 3.0f}, {3.0f, 0.0f, -3.0f}, {7.0f, 0.0f, -3.0f}};
  auto& walk = Make<CreatureRelocationAction>("TestWanderer", "CreatureRelocationAction",
      R"("range": {"min": 2, "max": 4}, "cooldown": {"min": 2, "max": 2})", {0.0f, 0.0f, -3.0f});
  Perform(walk);
  EXPECT_EQ(walk.destination(), glm::vec3(3.0f, 0.0f, -3.0f));
  ASSERT_TRUE(DriveUntil(walk, 240, [&] { return completions_ > 0; }));
  EXPECT_LT(glm::distance(creature_->position(), glm::vec3(3.0f, 0.0f, -3.0f)), 0.3f);
  EXPECT_NEAR(walk.timer(), 2.0f, COUNTDOWN);

  // The creature now stands near (3, 0, -3), more than 11 units from this spot. With nothing in
  // the ring the action must complete inside Perform.
  room_->points = {{7.5f, 0.0f, 7.5f}};
  Perform(walk);
  EXPECT_EQ(completions_, 1);
}

// ---- Summon ----

constexpr const char* SUMMON = R"("creatures": ["TestMinion"], "count": 2, "range": {"min": 1, "max": 3},
    "cooldown": {"min": 5, "max": 5})";

TEST_F(SpecialActionTest, ASummonerAtFullStrengthKeepsItsCooldownFrozenUntilAMinionDies) {
  // The first three spots are 2 units from the summoner, inside its ring of 1 to 3; the last is
  // about 8.5 away and must not be used.
  room_->points = {{2.0f, 0.0f, 0.0f}, {-2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, {6.0f, 0.0f, 6.0f}};
  auto& summon = Make<CreatureSummonAction>("TestSummoner", "CreatureSummonAction", SUMMON, {0.0f, 0.0f, 0.0f});
  PlaceHero({0.0f, 0.0f, 5.0f});
  Perform(summon);
  Drive(summon, 10);
  EXPECT_TRUE(summon.minions().empty());  // not before the cast event
  ASSERT_TRUE(DriveUntil(summon, 40, [&] { return completions_ > 0; }));
  // A copy, because the action's own list shrinks when a minion dies and the test still needs the
  // first one's pointer.
  const std::vector<CreatureController*> minions = summon.minions();
  ASSERT_EQ(minions.size(), 2u);
  // The summoner and its two minions; the hero isn't counted.
  EXPECT_EQ(room_->creatureCount(), 3u);
  for (CreatureController* minion : minions) {
    const float distance = glm::distance(minion->position(), glm::vec3(0.0f));
    EXPECT_GE(distance, 1.0f);
    EXPECT_LT(distance, 3.0f);
    auto* behaviour = dynamic_cast<CreatureDefaultBehaviour*>(minion->behaviour.Get());
    ASSERT_NE(behaviour, nullptr);
    // A minion's own aggro range is 0, so it can only have been roused by the summoning.
    EXPECT_TRUE(behaviour->aggroed());
  }
  EXPECT_NEAR(summon.timer(), 5.0f, COUNTDOWN);
  // Two seconds, after which a running cooldown would have come down to 3.
  Run(120);
  EXPECT_NEAR(summon.timer(), 5.0f, COUNTDOWN);  // frozen at full strength
  minions[0]->Die();
  Run(60);
  // The minion's death frees a place and the cooldown starts again: one second takes it from 5 to
  // 4, within three frames.
  EXPECT_NEAR(summon.timer(), 4.0f, 0.05f);
  EXPECT_EQ(summon.minions().size(), 1u);
}

TEST_F(SpecialActionTest, ASummonWithNoSpotInItsRingStillDrawsItsCooldown) {
  // About 8.5 units away, outside the ring of 1 to 3. The cooldown is still drawn, or the action
  // would be ready again at once.
  room_->points = {{6.0f, 0.0f, 6.0f}};
  auto& summon = Make<CreatureSummonAction>("TestSummoner", "CreatureSummonAction", SUMMON, {0.0f, 0.0f, 0.0f});
  Perform(summon);
  ASSERT_TRUE(DriveUntil(summon, 60, [&] { return completions_ > 0; }));
  EXPECT_TRUE(summon.minions().empty());
  EXPECT_NEAR(summon.timer(), 5.0f, COUNTDOWN);
}

TEST_F(SpecialActionTest, AMinionOutlivingItsSummonerNeverCallsBackIntoIt) {
  room_->points = {{2.0f, 0.0f, 0.0f}, {-2.0f, 0.0f, 0.0f}};
  auto& summon = Make<CreatureSummonAction>("TestSummoner", "CreatureSummonAction", SUMMON, {0.0f, 0.0f, 0.0f});
  Perform(summon);
  ASSERT_TRUE(DriveUntil(summon, 60, [&] { return completions_ > 0; }));
  // Weak handles, taken before the summoner dies: its list is emptied by then, and a handle also
  // tells whether a minion still exists.
  std::vector<Weak<CreatureController>> minions;
  for (CreatureController* minion : summon.minions()) minions.emplace_back(minion);
  ASSERT_EQ(minions.size(), 2u);
  creature_->Die();
  EXPECT_TRUE(summon.minions().empty());  // its handlers on them are gone with its death
  // The action is a component under the creature's node, so the summon reference must not be used
  // from here on.
  creature_->Remove();
  Run(2);
  for (const Weak<CreatureController>& minion : minions) {
    ASSERT_TRUE(minion);
    minion->Die();  // would reach a destroyed summoner if it still listened
  }
  Run(2);
}

// ---- Heal ----

TEST_F(SpecialActionTest, AHealRestoresItsPortionsAtTheCastEvent) {
  struct Case {
    const char* name;
    bool effects;
    int count;
    float rate;
    float atCast;   // health rate right after the cast event
    float later;    // health rate three seconds on
  };
  // Health starts at half. A single portion of 0.25 gives 0.75 at once, with or without the
  // controller. Three portions of 0.1 are spread over time by the controller, from 0.5 at the cast
  // to 0.8; without one nothing can spread them, so the full 0.3 comes at the cast.
  const Case cases[] = {
      {"one portion, with a status-effects controller", true, 1, 0.25f, 0.75f, 0.75f},
      {"one portion, without one", false, 1, 0.25f, 0.75f, 0.75f},
      {"three portions over time", true, 3, 0.1f, 0.5f, 0.8f},
      {"three portions, no controller: all at once", false, 3, 0.1f, 0.8f, 0.8f},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& heal = Make<CreatureHealAction>("TestHealer" + std::to_string(index++), "CreatureHealAction",
        R"("time": 2, "cooldown": {"min": 7, "max": 7}, "count": )" + std::to_string(c.count) +
            R"(, "hitPointsRate": )" + std::to_string(c.rate),
        {0.0f, 0.0f, -3.0f}, {0, 0, 1}, R"({"type": "CreatureView", "meshRenderer": "Model"})", c.effects);
    creature_->SetHealthRate(0.5f);
    Perform(heal);
    Drive(heal, 10);
    EXPECT_FLOAT_EQ(creature_->healthRate(), 0.5f);  // nothing before the cast event
    ASSERT_TRUE(DriveUntil(heal, 30, [&] { return completions_ > 0; }));
    EXPECT_NEAR(creature_->healthRate(), c.atCast, 1e-4f);
    // Three seconds, longer than the heal's time of 2, so the last portion has arrived.
    Run(180);
    EXPECT_NEAR(creature_->healthRate(), c.later, 1e-4f);
    // The cooldown of 7 has run for those 3 seconds. The small extra tolerance is for the rounding
    // of 180 subtractions.
    EXPECT_NEAR(heal.timer(), 7.0f - 3.0f, COUNTDOWN + 1e-4f);
    creature_->Remove();
    Run(1);
  }
}

// ---- Defence ----

TEST_F(SpecialActionTest, AGuardRaisesTheBlockChanceForItsTimeAndRestoresTheExactValue) {
  for (const bool released : {false, true}) {
    SCOPED_TRACE(released ? "released mid-guard" : "runs out");
    // The creature spawns facing +x while the hero is towards +z, so the guard has to turn it by
    // 90 degrees. At 360 degrees a second that takes about 15 frames, well within the 30 driven
    // below.
    auto& guard = Make<CreatureDefenceAction>(released ? "TestGuardR" : "TestGuard", "CreatureDefenceAction",
        R"("time": {"min": 1, "max": 1}, "blockChance": 0.5)", {0.0f, 0.0f, -3.0f}, {1, 0, 0},
        R"({"type": "CreatureView", "meshRenderer": "Model"})", false, R"("config": "TestBeast", "blockChance": 0.15)");
    PlaceHero({0.0f, 0.0f, 2.0f});
    Perform(guard);
    // The guard adds to the creature's own chance, 0.15 + 0.5, and does so already inside Perform.
    EXPECT_FLOAT_EQ(creature_->blockChance, 0.65f);
    Drive(guard, 30);
    EXPECT_LT(creature_math::Angle(creature_->forward(), hero().position() - creature_->position()), 5.0f);
    if (released) {
      guard.Release();
    } else {
      ASSERT_TRUE(DriveUntil(guard, 60, [&] { return completions_ > 0; }));
    }
    // Compared bit for bit: subtracting 0.5 from 0.65 may leave a rounding error, so the guard has
    // to put back the value it found.
    EXPECT_EQ(creature_->blockChance, 0.15f);
    creature_->Remove();
    Run(1);
  }
}

// ---- Grenade ----

TEST_F(SpecialActionTest, AGrenadeLandsAtTheHeroAndLeavesItsAreaWithTheWholeDamage) {
  auto& bomb = Make<CreatureGrenadeAttackAction>("TestBomber", "CreatureGrenadeAttackAction",
      R"("attackRange": {"min": 2, "max": 6}, "firePoint": "FirePoint", "grenadePrefab": "TestBomb",
         "areaEffectPrefab": "TestArea", "damageMultiplier": 1.5, "cooldown": {"min": 3, "max": 3})",
      {0.0f, 0.0f, -3.0f});
  PlaceHero({0.0f, 0.0f, 1.0f});
  Perform(bomb);
  // Completion marks the end of the throw, not of the flight, so the landing is awaited
  // separately. By then the action is no longer in process and Drive merely runs frames while the
  // bomb flies on.
  ASSERT_TRUE(DriveUntil(bomb, 240, [&] { return completions_ > 0; }));  // the throw ends
  EXPECT_NEAR(bomb.timer(), 3.0f, COUNTDOWN);
  ASSERT_TRUE(DriveUntil(bomb, 240, [&] { return !TestArea::made.empty(); }));  // the bomb lands
  ASSERT_EQ(TestArea::made.size(), 1u);
  EXPECT_LT(glm::distance(TestArea::made[0].position, glm::vec3(0.0f, 0.0f, 1.0f)), 0.3f);
  // The multiplier of 1.5 on the base damage of 10, handed to the area undivided.
  EXPECT_FLOAT_EQ(TestArea::made[0].damage, 15.0f);
}

}  // namespace
}  // namespace lf
