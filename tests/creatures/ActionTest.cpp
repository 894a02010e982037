// The basic actions, each driven frame by frame on a creature whose behaviour stays out of the way:
// the melee turn and swing, the charge, the sustained attack, the static and static-range attacks,
// the round shot, the area slam and the search for firing points.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <glm/geometric.hpp>

#include "creatures/CreatureFixture.h"
#include "creatures/actions/CreatureAreaAttackAction.h"
#include "creatures/actions/CreatureLongAttackAction.h"
#include "creatures/actions/CreatureLongMeleeAttackAction.h"
#include "creatures/actions/CreatureMeleeAttackAction.h"
#include "creatures/actions/CreatureRangeAttackAction.h"
#include "creatures/actions/CreatureRoundShotAction.h"
#include "creatures/actions/CreatureStaticAttackAction.h"
#include "creatures/actions/CreatureStaticRangeAttackAction.h"
#include "creatures/view/CreatureMath.h"
#include "creatures/view/CreatureView.h"
#include "platform/animation/Animator.h"
#include "hero/controller/HeroController.h"
#include "units/movement/Movement.h"

namespace lf {
namespace {

// An aggro range of 0 and waits of 100 keep the behaviour from choosing an action of its own, as
// the longest test loop is 300 frames. The tests can then drive their action by hand.
constexpr const char* QUIET_BEHAVIOUR = R"({"type": "CreatureDefaultBehaviour", "aggroRange": 0, "concussion": 0,
    "idleActions": ["Actions/Idle"], "aggroActions": ["Actions/Idle"], "cooldown": {"min": 100, "max": 100}})";
constexpr const char* IDLE_ACTION = R"({"name": "Idle", "components": [{"type": "CreatureIdleAction", "time": {"min": 100, "max": 100}}]})";
// Has no trailing comma, so it must be the last piece of the fields it is added to.
constexpr const char* SURFACE = R"("attackSurface": {"size": {"x": 1.6, "y": 2, "z": 2}, "offset": {"x": 0, "y": 1, "z": 1}}, "attackSurfaceNode": "")";

// A test action: the one component of the node "Actions/Act".
std::string Act(const std::string& type, const std::string& fields) {
  // Places the idle action first and the tested one second, as the inside of a JSON array. The
  // fields are pasted after a comma, so they must not be empty.
  return std::string(IDLE_ACTION) + R"(, {"name": "Act", "components": [{"type": ")" + type + "\", " + fields + "}]}";
}

class ActionTest : public test::CreatureTest {
 protected:
  // Writes a creature definition whose only special action is the tested one, spawns it and
  // returns that action ready for use. The counter is cleared before subscribing, so attacks are
  // counted from here on.
  template <typename T>
  T& Make(const std::string& name, const std::string& type, const std::string& fields, const glm::vec3& at,
          const glm::vec3& facing, bool staticMovement = false) {
    WriteCreature(name, QUIET_BEHAVIOUR, Act(type, fields), R"("config": "TestBeast")", staticMovement);
    creature_ = Spawn(name, at, facing);
    EXPECT_NE(creature_, nullptr);
    T* action = creature_->node().Find("Actions/Act")->GetComponent<T>();
    action->Init(*creature_);
    attackStarts_ = 0;
    // Only changes to true are counted, so the end of an attack does not add to the number. The
    // subscription is kept in a member so that it lasts as long as the test.
    attacks_ = creature_->view->onAttackState.Subscribe([this](UnitView&, bool value) { attackStarts_ += value ? 1 : 0; });
    return *action;
  }
  // Resets the count first; a count and not a flag, so that an action completing twice is noticed.
  void Perform(CreatureAction& action) {
    completions_ = 0;
    action.Perform([this] { ++completions_; });
  }
  // The behaviour's frame work for one action: its update while it is current, then the frame.
  void Drive(CreatureAction& action, int frames) {
    for (int i = 0; i < frames; ++i) {
      // Once the action is over it gets no more updates, but the frames go on, so animation events
      // and timers still run to their end.
      if (action.inProcess()) action.UpdateBehaviour(FRAME);
      Run(1);
    }
  }
  float FlatAngleToHero() const {
    return creature_math::Angle(creature_->forward(), creature_math::Flat(hero_->position() - creature_->position()));
  }

  CreatureController* creature_ = nullptr;
  int completions_ = 0;
  int attackStarts_ = 0;
  Subscription attacks_;
};

TEST_F(ActionTest, MeleeTurnsOnTheSpotUntilFacingThenSwingsOnceAndCoolsDownAtTheSwing) {
  // The creature starts with its back to the hero, who is within reach, so turning is the only
  // thing between it and the swing.
  auto& bite = Make<CreatureMeleeAttackAction>("TestBiter", "CreatureMeleeAttackAction",
      std::string(R"("attackRange": {"min": 1, "max": 1.6}, "minAimAngle": 15, "damageMultiplier": 1.5,
                  "effect": {"type": "stun", "time": 1}, "cooldown": {"min": 3, "max": 3}, )") + SURFACE,
      {0, 0, 0}, {0, 0, -1});  // facing away
  PlaceHero({0.0f, 0.0f, 1.2f});
  Perform(bite);
  float angleAtSwing = -1.0f;
  float angleBefore = -1.0f;
  // Stops in the very update that starts the swing, without running the frame, so the angle is
  // measured before the creature can turn any further. The limit of 120 ends the loop if no swing
  // ever comes.
  for (int i = 0; i < 120 && attackStarts_ == 0; ++i) {
    angleBefore = FlatAngleToHero();
    bite.UpdateBehaviour(FRAME);
    if (attackStarts_ > 0) angleAtSwing = FlatAngleToHero();
    else Run(1);
  }
  ASSERT_EQ(attackStarts_, 1);
  EXPECT_LT(angleAtSwing, 15.0f);
  // It began 180 degrees off and must be within 15, so it has turned by at least 165; 90 is a wide
  // margin.
  EXPECT_GT(creature_math::Angle(glm::vec3(0, 0, -1), creature_->forward()), 90.0f);  // it did turn
  EXPECT_FLOAT_EQ(bite.timer(), 3.0f);  // the cooldown starts with the swing
  EXPECT_TRUE(creature_->immobilize());
  (void)angleBefore;
  // Long enough for the blow to land at about 0.3 s and for the action to complete.
  Drive(bite, 40);
  ASSERT_EQ(target().blows.size(), 1u);
  // A base damage of 10 times the multiplier 1.5.
  EXPECT_FLOAT_EQ(target().blows[0].value, 15.0f);
  EXPECT_EQ(target().blows[0].effect.type, StatusEffectType::Stun);
  EXPECT_EQ(completions_, 1);
  EXPECT_EQ(attackStarts_, 1);
  EXPECT_FALSE(bite.inProcess());
}

TEST_F(ActionTest, MeleeChasesToTheApproachPointWhileTheHeroIsOutOfReach) {
  auto& bite = Make<CreatureMeleeAttackAction>("TestChaser", "CreatureMeleeAttackAction",
      std::string(R"("attackRange": {"min": 1, "max": 1.6}, "cooldown": {"min": 3, "max": 3}, )") + SURFACE,
      {0, 0, 0}, {0, 0, 1});
  PlaceHero({0.0f, 0.0f, 6.0f});
  Perform(bite);
  Drive(bite, 5);
  // The approach point lies the minimum range short of the hero: 6 - 1 = 5 on the z axis. The
  // tolerance allows for the creature having moved a little.
  EXPECT_NEAR(glm::distance(creature_->movement->destination(), glm::vec3(0, 0, 5)), 0.0f, 0.3f);
  EXPECT_EQ(attackStarts_, 0);
}

TEST_F(ActionTest, ALongAttackBreaksOffOnceTheHeroIsBeyondItsReach) {
  auto& breath = Make<CreatureLongAttackAction>("TestBreather", "CreatureLongAttackAction",
      std::string(R"("attackRange": {"min": 3, "max": 5}, "attackTime": 10, "angularSpeed": 90, "cooldown": {"min": 2, "max": 2}, )") + SURFACE,
      {0, 0, 0}, {0, 0, 1});
  // At distance 2 the hero is nearer than the minimum of 3, and the attack still starts, so the
  // minimum is not a lower limit here.
  PlaceHero({0.0f, 0.0f, 2.0f});
  Perform(breath);
  Drive(breath, 3);
  ASSERT_TRUE(breath.isAttacking());
  EXPECT_TRUE(creature_->view->animatorState()->GetBool("LongAttack"));
  Drive(breath, 30);
  // The attack time of 10 is far from over, so the completion below can only come from the
  // distance.
  EXPECT_EQ(completions_, 0);
  // 5.5 is past the maximum of 5, and a single update has to be enough to notice it.
  PlaceHero({0.0f, 0.0f, 5.5f});
  Drive(breath, 1);
  EXPECT_EQ(completions_, 1);
  EXPECT_FALSE(breath.isAttacking());
  EXPECT_FALSE(creature_->view->animatorState()->GetBool("LongAttack"));
  EXPECT_FLOAT_EQ(breath.timer(), 2.0f - FRAME);  // drawn at completion, one frame counted down
}

TEST_F(ActionTest, AChargeRunsAtItsSpeedAndReleasingItKeepsThatSpeed) {
  auto& charge = Make<CreatureLongMeleeAttackAction>("TestCharger", "CreatureLongMeleeAttackAction",
      std::string(R"("attackRange": {"min": 0.5, "max": 1}, "attackTime": 2, "speed": 6, "speedRange": {"min": 0, "max": 6},
                  "cooldown": {"min": 1, "max": 1}, )") + SURFACE,
      {0, 0, 0}, {0, 0, 1});
  PlaceHero({0.0f, 0.0f, 6.0f});
  Perform(charge);
  EXPECT_FLOAT_EQ(creature_->movement->speed(), 6.0f);
  EXPECT_FLOAT_EQ(charge.defaultSpeed(), 2.0f);
  Drive(charge, 10);
  // Above the normal speed of 2, so the creature really moves at charge pace and does not merely
  // have the setting.
  EXPECT_GT(glm::length(creature_->movement->velocity()), 2.5f);
  charge.Release();
  EXPECT_FLOAT_EQ(creature_->movement->speed(), 6.0f);  // the design's release leaves the charge speed
  EXPECT_FALSE(creature_->view->animatorState()->GetBool("LongAttack"));
  // Releasing ends the attack pose but does not report completion, so the caller cannot count on
  // the callback.
  EXPECT_EQ(completions_, 0);
}

TEST_F(ActionTest, AChargeThatRunsOutRestoresItsSpeedAndCompletes) {
  auto& charge = Make<CreatureLongMeleeAttackAction>("TestCharger2", "CreatureLongMeleeAttackAction",
      std::string(R"("attackRange": {"min": 0.5, "max": 1}, "attackTime": 0.5, "speed": 6, "cooldown": {"min": 1, "max": 1}, )") + SURFACE,
      {0, 0, 0}, {0, 0, 1});
  // At speed 6 for 0.5 s the charge covers at most 3 of the 6 units, so it ends by time and not by
  // reaching the hero.
  PlaceHero({0.0f, 0.0f, 6.0f});
  Perform(charge);
  Drive(charge, 40);
  EXPECT_EQ(completions_, 1);
  // Unlike a release, running out gives back the speed of 2 that the creature had before.
  EXPECT_FLOAT_EQ(creature_->movement->speed(), 2.0f);
}

TEST_F(ActionTest, ARoundShotOfFourLaunchesAQuarterTurnApart) {
  auto& star = Make<CreatureRoundShotAction>("TestStar", "CreatureRoundShotAction",
      R"("attackRange": 5, "projectilesCount": 4, "projectilePrefab": "TestShot", "firePoint": "FirePoint",
         "damageMultiplier": 0.5, "cooldown": {"min": 2, "max": 2})",
      {0, 0, 0}, {1, 0, 0});
  PlaceHero({0.0f, 0.0f, 8.0f});  // beyond attackRange: the creature keeps its facing
  // Called directly, without Perform, so the launch is tested apart from the animation that would
  // trigger it.
  star.RoundShotHit();
  ASSERT_EQ(test::TestShot::launches.size(), 4u);
  const glm::vec3 facing = creature_->forward();
  // The shots are 360 / 4 = 90 degrees apart. The angle has no sign, so the fourth, at 270
  // degrees, also measures 90.
  const float expected[] = {0.0f, 90.0f, 180.0f, 90.0f};
  for (std::size_t k = 0; k < 4; ++k) {
    const test::TestShot::Launch& shot = test::TestShot::launches[k];
    EXPECT_NEAR(creature_math::Angle(facing, shot.forward), expected[k], 0.5f) << k;
    // A base damage of 10 times the multiplier 0.5, with each projectile carrying the full result
    // and not a quarter of it.
    EXPECT_FLOAT_EQ(shot.damage, 5.0f);
  }
  // The second and fourth go to opposite sides.
  EXPECT_LT(glm::dot(test::TestShot::launches[1].forward, test::TestShot::launches[3].forward), -0.99f);
}

TEST_F(ActionTest, AStaticAttackPolledEveryFrameStartsOneAttackOnly) {
  auto& turret = Make<CreatureStaticAttackAction>("TestTurret", "CreatureStaticAttackAction",
      R"("attackTime": {"min": 10, "max": 10}, "cooldown": {"min": 1, "max": 1},
         "rangeAttack": {"enable": true, "firePoint": "FirePoint", "mountPrefab": "TestShot", "attackType": 1,
                         "minAimAngle": 30, "attackRange": 8})",
      {0, 0, 0}, {0, 0, 1}, true);
  // Straight ahead at distance 4, inside the range of 8 and the aim angle of 30, so the first
  // update can attack at once.
  PlaceHero({0.0f, 0.0f, 4.0f});
  Perform(turret);
  turret.UpdateBehaviour(FRAME);
  EXPECT_EQ(attackStarts_, 1);
  // Were this to turn true only after the animator's update, a second poll in the same frame could
  // start another attack.
  EXPECT_TRUE(creature_->view->isAttacking());  // before the animator's own update
  Drive(turret, 40);
  EXPECT_EQ(attackStarts_, 1);
  EXPECT_EQ(test::TestShot::launches.size(), 1u);
  // The attack time of 10 has not passed after 40 frames, so it is not what ended the action.
  EXPECT_EQ(completions_, 1);  // the end of the attack completes the action
  EXPECT_GT(turret.timer(), 0.5f);  // drawn when the action completed
}

TEST_F(ActionTest, AStaticRangeCreatureIsUntargetableFromItsCastUntilItReappears) {
  // With the hero at the origin these are at distances 1 and 4, so only the second lies within the
  // range of 3 to 6.
  room_->points = {glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(4.0f, 0.0f, 0.0f)};
  auto& ghost = Make<CreatureStaticRangeAttackAction>("TestGhost", "CreatureStaticRangeAttackAction",
      R"("attackRange": {"min": 3, "max": 6}, "mountPrefab": "TestShot", "firePoint": "FirePoint", "minAimAngle": 20,
         "relocationCooldown": {"min": 5, "max": 5}, "relocationDelay": 0.5, "appearDelat": 0.5,
         "appearEffect": "TestPuff", "disappearEffect": "TestPuff", "cooldown": {"min": 1, "max": 1})",
      {0, 0, 1}, {0, 0, -1});
  PlaceHero({0.0f, 0.0f, 0.0f});  // too near: it must move
  Perform(ghost);
  ghost.UpdateBehaviour(FRAME);
  // The state says Hidden as soon as the move is decided, before the creature is actually out of
  // sight; targetable() is what tells whether it can be hit.
  ASSERT_EQ(ghost.state(), CreatureStaticRangeAttackAction::State::Hidden);
  EXPECT_EQ(ghost.attackPoint(), glm::vec3(4.0f, 0.0f, 0.0f));  // the only point at [3, 6) from the hero
  EXPECT_TRUE(creature_->targetable());  // until the cast event
  bool hiddenSeen = false;
  int frames = 0;
  // The limit of 200 frames keeps a state that never ends from hanging the test; the check after
  // the loop then fails.
  while (ghost.state() != CreatureStaticRangeAttackAction::State::None && frames < 200) {
    Drive(ghost, 1);
    ++frames;
    if (!creature_->targetable()) {
      // Without this flag the visibility check could pass simply because the creature never became
      // untargetable.
      hiddenSeen = true;
      EXPECT_FALSE(creature_->view->visible());
    }
  }
  EXPECT_TRUE(hiddenSeen);
  EXPECT_EQ(ghost.state(), CreatureStaticRangeAttackAction::State::None);
  EXPECT_TRUE(creature_->targetable());
  EXPECT_TRUE(creature_->view->visible());
  EXPECT_NEAR(creature_->position().x, 4.0f, 0.01f);
}

TEST_F(ActionTest, FindPointInRangeKeepsTheBoundsAndTheSideOfTheHero) {
  // The hero at the origin, the creature on the +x side.
  room_->points = {glm::vec3(2, 0, 0),   glm::vec3(3, 0, 0),  glm::vec3(-3, 0, 0), glm::vec3(0, 0, 3),
                   glm::vec3(4.9f, 0, 0), glm::vec3(5, 0, 0), glm::vec3(2.2f, 0, 2.2f)};
  // The probe does nothing but give access to the search. Its place on the +x axis decides which
  // side of the hero counts as its own.
  auto& probe = Make<test::TestProbeAction>("TestProber", "TestProbeAction", R"("weight": 1)", {6, 0, 0}, {-1, 0, 0});
  PlaceHero({0.0f, 0.0f, 0.0f});
  // The search returns one of the fitting points, not the same one each time, so 200 calls are
  // gathered into sets and compared with the full list of candidates.
  std::set<std::pair<float, float>> anyAngle, sameSide, farSide;
  for (int i = 0; i < 200; ++i) {
    glm::vec3 result(99.0f);
    // The last two arguments bound the dot product between the directions from the hero to the
    // point and to the creature: -1 to 1 accepts all, 0 to 1 the creature's side and -1 to 0 the
    // far side. For (2.2, 2.2) the distance is about 3.11 and the dot 0.71; (0, 3) has dot 0 and
    // so belongs to both sides.
    ASSERT_TRUE(probe.FindPointInRange(glm::vec3(0.0f), {3, 5}, result, -1, 1));
    anyAngle.insert({result.x, result.z});
    ASSERT_TRUE(probe.FindPointInRange(glm::vec3(0.0f), {3, 5}, result, 0, 1));
    sameSide.insert({result.x, result.z});
    ASSERT_TRUE(probe.FindPointInRange(glm::vec3(0.0f), {3, 5}, result, -1, 0));
    farSide.insert({result.x, result.z});
  }
  // [3, 5): 3 in, 5 out, 2 out.
  EXPECT_EQ(anyAngle, (std::set<std::pair<float, float>>{{3, 0}, {-3, 0}, {0, 3}, {4.9f, 0}, {2.2f, 2.2f}}));
  EXPECT_EQ(sameSide, (std::set<std::pair<float, float>>{{3, 0}, {0, 3}, {4.9f, 0}, {2.2f, 2.2f}}));  // dot 0 included
  EXPECT_EQ(farSide, (std::set<std::pair<float, float>>{{-3, 0}, {0, 3}}));
  glm::vec3 untouched(7.0f);
  EXPECT_FALSE(probe.FindPointInRange(glm::vec3(0.0f), {10, 20}, untouched, -1, 1));
  // When nothing fits, the output keeps the caller's value, so the return value must be checked
  // before using it.
  EXPECT_EQ(untouched, glm::vec3(7.0f));
}

TEST_F(ActionTest, AnAreaSlamStrikesWithItsForceAndTheEffectSpreadOverTheBlow) {
  auto& slam = Make<CreatureAreaAttackAction>("TestSlammer", "CreatureAreaAttackAction",
      R"("attackRange": {"min": 1, "max": 3}, "areaAttack": {"offset": {"x": 0, "y": 0.5, "z": 1.5}, "radius": 1.5},
         "areaAttackNode": "", "damageMultiplier": 2, "forcePushMultiplier": 3, "hitEffect": "TestPuff",
         "effect": {"type": "poison", "time": 2, "count": 4}, "cooldown": {"min": 1, "max": 1})",
      {0, 0, 0}, {0, 0, 1});
  // The hero stands right at the horizontal centre of the strike area, so neither its radius nor
  // aiming can cause a miss.
  PlaceHero({0.0f, 0.0f, 1.5f});
  Perform(slam);
  Drive(slam, 40);
  ASSERT_EQ(target().blows.size(), 1u);
  // A base damage of 10 times 2. The poison value of 5 below equals these 20 shared over the
  // effect's count of 4.
  EXPECT_FLOAT_EQ(target().blows[0].value, 20.0f);
  EXPECT_FLOAT_EQ(target().blows[0].force, 3.0f);
  EXPECT_EQ(target().blows[0].effect.type, StatusEffectType::Poison);
  EXPECT_FLOAT_EQ(target().blows[0].effect.value, 5.0f);
  EXPECT_EQ(completions_, 1);
}

TEST_F(ActionTest, ACreatureDyingInTheFrameItStrikesStrikesNobody) {
  auto& bite = Make<CreatureMeleeAttackAction>("TestDoomed", "CreatureMeleeAttackAction",
      std::string(R"("attackRange": {"min": 1, "max": 1.6}, "minAimAngle": 15, "cooldown": {"min": 3, "max": 3}, )") + SURFACE,
      {0, 0, 0}, {0, 0, 1});
  PlaceHero({0.0f, 0.0f, 1.2f});
  Perform(bite);
  // The hero is in reach and straight ahead, so the first update already starts the swing.
  bite.UpdateBehaviour(FRAME);
  ASSERT_EQ(attackStarts_, 1);
  Run(17);  // just before the blow lands (0.3 s)
  // Shows that the blow was still to come when the creature died, so its absence later is due to
  // the death.
  EXPECT_TRUE(target().blows.empty());
  creature_->Hit(Damage(1000.0f, glm::vec3(0, 0, 1), 0.0f));
  // Runs well past the moment the blow would have landed.
  Drive(bite, 30);
  EXPECT_TRUE(target().blows.empty());
  EXPECT_FALSE(creature_->alive());
}

TEST_F(ActionTest, ARangedCreatureTooNearWalksToAFiringPointThenShootsAlongItsFirePoint) {
  // Both points are 4 from the hero and within range. The creature starts at z = 1, so the first
  // is on its side and the second would take it past the hero.
  room_->points = {glm::vec3(0.0f, 0.0f, 4.0f), glm::vec3(0.0f, 0.0f, -4.0f)};
  auto& shooter = Make<CreatureRangeAttackAction>("TestArcher2", "CreatureRangeAttackAction",
      R"("attackRange": {"min": 3, "max": 6}, "mountPrefab": "TestShot", "firePoint": "FirePoint", "minAimAngle": 10,
         "relocationCooldown": {"min": 1, "max": 1}, "cooldown": {"min": 2, "max": 2})",
      {0, 0, 1}, {0, 0, 1});
  PlaceHero({0.0f, 0.0f, 0.0f});
  Perform(shooter);
  Drive(shooter, 1);
  EXPECT_EQ(shooter.attackPoint(), glm::vec3(0.0f, 0.0f, 4.0f));  // on its own side of the hero
  // The wait before another relocation starts when the point is chosen, not on arrival.
  EXPECT_FLOAT_EQ(shooter.relocationTimer(), 1.0f);
  // Walking and turning take a number of frames that is not fixed, so the loop runs to the first
  // shot, with 300 as its limit.
  for (int i = 0; i < 300 && test::TestShot::launches.empty(); ++i) Drive(shooter, 1);
  ASSERT_EQ(test::TestShot::launches.size(), 1u);
  // Slightly below the minimum of 3, to allow for stopping a little short of the firing point.
  EXPECT_GT(glm::distance(creature_->position(), hero_->position()), 2.7f);
  EXPECT_LT(test::TestShot::launches[0].forward.z, -0.9f);  // toward the hero
  EXPECT_NEAR(test::TestShot::launches[0].forward.y, 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(test::TestShot::launches[0].damage, 10.0f);
}

}  // namespace
}  // namespace lf
