// The decision makers: ticks, aggro by distance, the weighted choice, pauses and concussion, and
// the boss's stages.
#include <gtest/gtest.h>

#include "creatures/CreatureFixture.h"
#include "creatures/actions/CreatureIdleAction.h"
#include "creatures/behaviours/CreatureBossStageBehaviour.h"
#include "creatures/behaviours/CreatureDefaultBehaviour.h"
#include "creatures/view/CreatureView.h"
#include "hero/controller/HeroController.h"
#include "platform/random/Random.h"
#include "units/movement/Movement.h"
#include "support/GameTestRuntime.h"

namespace lf {
namespace {

// Drives the creatures' decision makers through a simulated game and checks when they look for the
// hero, what they choose and what cuts an action short. The tick and weight tests work on bare
// objects. The others write a creature template, spawn it, advance frames and read the behaviour's
// action and timers. The boss tests add a staged behaviour, where lost health and completed
// actions together move the stage on. TickBot makes Start public so that a test can call it
// itself.
class TickBot : public BotBehaviour {
 public:
  using BotBehaviour::Start;
};

TEST(BotBehaviourTest, TicksAreStaggeredAndDueOnceInDelaySteps) {
  test::GameTestRuntime game;
  Scene& scene = game.runtime().scene();
  // Reading the offset does not use it up: the first bot started afterwards gets this very number
  // and the second gets the next one.
  const std::uint32_t first = BotBehaviour::offsetTick(game.runtime());
  TickBot& a = *scene.CreateNode("A")->AddComponent<TickBot>();
  TickBot& b = *scene.CreateNode("B")->AddComponent<TickBot>();
  a.Start();
  b.Start();
  EXPECT_EQ(a.tick(), first);
  EXPECT_EQ(b.tick(), first + 1);
  // Another game counts on its own: games side by side stagger their bots alike.
  test::GameTestRuntime other;
  EXPECT_EQ(BotBehaviour::offsetTick(other.runtime()), 0u);
  std::vector<int> dueA, dueB;
  // GetTick both counts the step and tells whether it is due. Thirty steps hold exactly three
  // multiples of ten wherever the counting begins, so the counts below do not depend on the
  // offset.
  for (int step = 0; step < 30; ++step) {
    if (a.GetTick(10)) dueA.push_back(step);
    if (b.GetTick(10)) dueB.push_back(step);
  }
  ASSERT_EQ(dueA.size(), 3u);
  ASSERT_EQ(dueB.size(), 3u);
  EXPECT_EQ(dueA[1] - dueA[0], 10);
  EXPECT_NE(dueA[0], dueB[0]);  // consecutive bots check on different steps
  EXPECT_EQ(a.tick(), first + 30);
}

TEST(ActionListTest, AllZeroWeightsPickTheFirstReadyAndNoneReadyPicksNothing) {
  CreatureIdleAction first, second, third;
  // With a total weight of 0 a random draw has nothing to divide, so the choice has to fall back
  // on order: the same first action on each of five picks.
  for (CreatureIdleAction* action : {&first, &second, &third}) action->weight = 0.0f;
  ActionList list;
  list.actions = {&first, &second, &third};
  Random random(3);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list.Choose(random), &first);
  ActionList empty;
  EXPECT_EQ(empty.Choose(random), nullptr);
}

TEST(ActionListTest, WeightsWalkInOrderSkippingActionsNotReady) {
  CreatureIdleAction a, b;
  a.weight = 1.0f;
  b.weight = 3.0f;
  ActionList list;
  list.actions = {&a, &b};
  Random random(11);
  int picksA = 0;
  // The share of a is 1 / (1 + 3) = 0.25. Over 4000 picks the standard deviation is about 0.007,
  // so the tolerance of 0.03 is wide enough for chance and still catches a wrong weighting.
  for (int i = 0; i < 4000; ++i) picksA += list.Choose(random) == &a ? 1 : 0;
  EXPECT_NEAR(picksA / 4000.0, 0.25, 0.03);
}

// Equal min and max take chance out of the length: idling lasts 0.5 s, which is 30 frames.
constexpr const char* IDLE_ACTION = R"({"name": "Idle", "components": [{"type": "CreatureIdleAction", "time": {"min": 0.5, "max": 0.5}}]})";
constexpr const char* BITE_ACTION = R"({"name": "Bite", "components": [{"type": "CreatureMeleeAttackAction",
    "attackRange": {"min": 1, "max": 1.6}, "attackSurface": {"size": {"x": 1.5, "y": 2, "z": 1.5}, "offset": {"x": 0, "y": 1, "z": 0.8}},
    "attackSurfaceNode": "", "cooldown": {"min": 5, "max": 5}}]})";

class BehaviourTest : public test::CreatureTest {
 protected:
  // The template has to be written before Spawn can build it. A failed spawn is only recorded
  // here, and the null pointer still goes back to the caller.
  CreatureController* Make(const std::string& name, const std::string& behaviour, const glm::vec3& at = {0, 0, 0}) {
    WriteCreature(name, behaviour, std::string(IDLE_ACTION) + "," + BITE_ACTION);
    CreatureController* creature = Spawn(name, at);
    EXPECT_NE(creature, nullptr);
    return creature;
  }
  // Only for creatures whose template names CreatureDefaultBehaviour: for another behaviour the
  // cast gives null, which is dereferenced here.
  static CreatureDefaultBehaviour& Default(CreatureController& creature) {
    return *dynamic_cast<CreatureDefaultBehaviour*>(creature.behaviour.Get());
  }
};

TEST_F(BehaviourTest, AggroOnlyStrictlyNearerThanTheRangeWithinTenSteps) {
  const std::string behaviour = R"({"type": "CreatureDefaultBehaviour", "aggroRange": 4,
      "idleActions": ["Actions/Idle"], "aggroActions": ["Actions/Bite"], "cooldown": {"min": 0.2, "max": 0.2}})";
  CreatureController* creature = Make("TestAggro", behaviour);
  PlaceHero({0.0f, 0.0f, 4.0f});  // exactly at the range
  runtime().Frame(0.0f);
  // The behaviour looks for the hero once in ten steps, so 30 steps hold several looks. Staying
  // calm therefore comes from the strict comparison (4 is not below 4) and not from a look that
  // had yet to come.
  for (int step = 0; step < 30; ++step) runtime().Frame(Time::FIXED_DELTA_TIME);
  EXPECT_FALSE(Default(*creature).aggroed());
  PlaceHero({0.0f, 0.0f, 3.9f});
  int steps = 0;
  // The limit of 20 ends the loop when aggro never comes. The promised ten steps are checked
  // separately below.
  while (!Default(*creature).aggroed() && steps < 20) {
    runtime().Frame(Time::FIXED_DELTA_TIME);
    ++steps;
  }
  EXPECT_TRUE(Default(*creature).aggroed());
  EXPECT_LE(steps, 10);
  EXPECT_EQ(Default(*creature).target(), hero_);
}

TEST_F(BehaviourTest, AggroInterruptsTheIdleActionWithoutCompletingIt) {
  // An aggroRange of 0 rules out aggro by distance, as no distance is below 0. Only the direct
  // call to Aggro can start it.
  const std::string behaviour = R"({"type": "CreatureDefaultBehaviour", "aggroRange": 0,
      "idleActions": ["Actions/Idle"], "aggroActions": ["Actions/Bite"], "cooldown": {"min": 0.1, "max": 0.1}})";
  CreatureController* creature = Make("TestInterrupt", behaviour);
  // Ten frames are 0.17 s: past the 0.1 s pause but well inside the 0.5 s of idling, so the idle
  // action is caught halfway.
  Run(10);
  CreatureDefaultBehaviour& decider = Default(*creature);
  CreatureAction* idle = decider.action();
  ASSERT_NE(idle, nullptr);
  EXPECT_TRUE(idle->inProcess());
  decider.Aggro(hero_);
  EXPECT_FALSE(idle->inProcess());
  EXPECT_TRUE(idle->ready());
  // No frame has run since Aggro, so the new action was chosen inside that call, and the timer of
  // 0 shows that no pause came first.
  ASSERT_NE(decider.action(), nullptr);
  EXPECT_NE(decider.action(), idle);
  EXPECT_EQ(decider.timer(), 0.0f);
}

TEST_F(BehaviourTest, NoActionReadyWaitsAnotherPauseAndTriesAgain) {
  const std::string behaviour = R"({"type": "CreatureDefaultBehaviour", "aggroRange": 0, "concussion": 0,
      "idleActions": ["Actions/Idle"], "aggroActions": ["Actions/Bite"], "cooldown": {"min": 0.25, "max": 0.25}})";
  CreatureController* creature = Make("TestWait", behaviour);
  // A distance of 1.2 lies within the bite's attackRange of 1 to 1.6, so the creature can swing
  // without walking.
  PlaceHero({0.0f, 0.0f, 1.2f});
  Run(1);
  CreatureDefaultBehaviour& decider = Default(*creature);
  CreatureAction* bite = creature->node().Find("Actions/Bite")->GetComponent<CreatureAction>();
  decider.Aggro(hero_);
  ASSERT_EQ(decider.action(), bite);
  Run(1);  // in reach and facing: the swing, and its cooldown of 5 s
  EXPECT_GT(bite->timer(), 4.9f);
  Run(60);  // the swing ends: the bite completes, a pause, and then nothing is ready
  EXPECT_EQ(decider.action(), nullptr);
  EXPECT_GT(decider.timer(), 0.0f);  // another pause runs
  EXPECT_LE(decider.timer(), 0.25f);
  // About 4 s of the 5 s cooldown are left here. These 180 frames use 3 s of it, so about twelve
  // pauses of 0.25 s end in this loop and none of them may produce an action.
  for (int i = 0; i < 60 * 3; ++i) {
    Run(1);
    ASSERT_EQ(decider.action(), nullptr) << i;
  }
  int frames = 0;  // the cooldown runs out: the bite is chosen at the end of a pause
  // About 1 s of cooldown is left, and then the running pause has to end, which takes up to 15
  // frames more. The limit of 150 leaves ample room.
  while (decider.action() != bite && frames < 150) {
    Run(1);
    ++frames;
  }
  EXPECT_EQ(decider.action(), bite);
  EXPECT_GT(frames, 60);
}

TEST_F(BehaviourTest, AConcussionFreezesDecisionsAndASecondBlowRestartsIt) {
  const std::string behaviour = R"({"type": "CreatureDefaultBehaviour", "aggroRange": 0, "concussion": 1,
      "idleActions": ["Actions/Idle"], "aggroActions": ["Actions/Bite"], "cooldown": {"min": 0.1, "max": 0.1}})";
  CreatureController* creature = Make("TestDazed", behaviour);
  Run(1);
  CreatureDefaultBehaviour& decider = Default(*creature);
  creature->Hit(Damage(1.0f, glm::vec3(0, 0, -1), 0.0f));
  EXPECT_FLOAT_EQ(decider.concussionTimer(), 1.0f);
  // Read after the blow and before any frame, so this is the value at which the pause has to stand
  // still.
  const float pause = decider.timer();
  // Without the freeze, half a second would use up a pause of 0.1 s several times over, so an
  // unchanged timer cannot be chance.
  Run(30);  // 0.5 s
  EXPECT_EQ(decider.timer(), pause);  // frozen
  creature->Hit(Damage(1.0f, glm::vec3(0, 0, -1), 0.0f));
  EXPECT_FLOAT_EQ(decider.concussionTimer(), 1.0f);
  // By now 1.4 s have passed since the first blow. Had the second one not restarted the count, the
  // creature would have come round at 1 s and the timer would have moved.
  Run(54);  // 0.9 s after the second blow
  EXPECT_EQ(decider.timer(), pause);
  // This makes 66 frames, or 1.1 s, since the second blow: just past the concussion, so the pause
  // runs again.
  Run(12);
  EXPECT_NE(decider.timer(), pause);
}

TEST_F(BehaviourTest, WithoutConcussionBlowsDoNotFreeze) {
  // The pause of 5 s outlasts the few frames of this test, so the timer can only fall and a plain
  // comparison is enough.
  const std::string behaviour = R"({"type": "CreatureDefaultBehaviour", "aggroRange": 0, "concussion": 0,
      "idleActions": ["Actions/Idle"], "aggroActions": ["Actions/Bite"], "cooldown": {"min": 5, "max": 5}})";
  CreatureController* creature = Make("TestSteady", behaviour);
  Run(1);
  CreatureDefaultBehaviour& decider = Default(*creature);
  // With a concussion of 0 the behaviour does not even subscribe to the hits.
  EXPECT_EQ(creature->onHit.size(), 0u);
  const float pause = decider.timer();
  creature->Hit(Damage(1.0f, glm::vec3(0, 0, -1), 0.0f));
  Run(6);
  EXPECT_LT(decider.timer(), pause);
  EXPECT_EQ(decider.concussionTimer(), 0.0f);
}

TEST_F(BehaviourTest, ReleasingStopsTheBehaviourAndItsAction) {
  const std::string behaviour = R"({"type": "CreatureDefaultBehaviour", "aggroRange": 0,
      "idleActions": ["Actions/Idle"], "aggroActions": ["Actions/Bite"], "cooldown": {"min": 0.1, "max": 0.1}})";
  CreatureController* creature = Make("TestReleased", behaviour);
  Run(10);
  CreatureDefaultBehaviour& decider = Default(*creature);
  CreatureAction* action = decider.action();
  ASSERT_NE(action, nullptr);
  // The lethal blow has its effect inside the call: no frame runs before the checks, and the
  // behaviour and its action can still be read.
  creature->Hit(Damage(500.0f, glm::vec3(0, 0, -1), 0.0f));
  EXPECT_FALSE(decider.enabled());
  EXPECT_FALSE(action->inProcess());
  EXPECT_EQ(decider.action(), nullptr);
}

TEST_F(BehaviourTest, WhatActionsBoundToTheHeroEndsWhenTheCreatureDiesOrLeaves) {
  const std::string behaviour = R"({"type": "CreatureDefaultBehaviour", "aggroRange": 0,
      "idleActions": ["Actions/Idle"], "aggroActions": ["Actions/Probe"], "cooldown": {"min": 5, "max": 5}})";
  WriteCreature("TestBinder", behaviour, std::string(IDLE_ACTION) + R"(, {"name": "Probe", "components": [{"type": "TestProbeAction"}]})");
  // Others may listen to the hero's death as well, so the counts below are taken relative to this
  // one.
  const std::size_t before = hero_->onDied.size();
  std::vector<CreatureController*> creatures;
  for (int i = 0; i < 2; ++i) {
    CreatureController* creature = Spawn("TestBinder", {2.0f * static_cast<float>(i), 0, 0});
    auto* probe = creature->node().Find("Actions/Probe")->GetComponent<test::TestProbeAction>();
    // The subscription is handed to the action, which ends it together with its creature. The test
    // keeps no handle of its own.
    probe->BindToOthers(hero_->onDied.Subscribe([](UnitController&) {}));
    creatures.push_back(creature);
  }
  EXPECT_EQ(hero_->onDied.size(), before + 2);
  creatures[0]->Hit(Damage(500.0f, glm::vec3(0, 0, -1), 0.0f));  // dies
  EXPECT_EQ(hero_->onDied.size(), before + 1);
  // The link has to go within this call, as no frame follows before the count.
  room_->Remove();  // the living one leaves with the room
  EXPECT_EQ(hero_->onDied.size(), before);
}

// A boss whose stages are entered one per completed action.
constexpr const char* BOSS_BEHAVIOUR = R"({"type": "CreatureBossStageBehaviour", "stages": [
    {"speed": 1, "progress": 0, "cooldown": {"min": 0.1, "max": 0.1}, "actions": ["Actions/Idle"]},
    {"speed": 2, "progress": 0.3, "cooldown": {"min": 0.1, "max": 0.1}, "actions": ["Actions/Idle"]},
    {"speed": 3, "progress": 0.6, "cooldown": {"min": 0.1, "max": 0.1}, "actions": ["Actions/Idle"]}]})";

// The speeds 1, 2 and 3 tell the stages apart from outside. The progress limits 0.3 and 0.6 are
// shares of health lost.
class BossTest : public BehaviourTest {
 protected:
  // Has to be called before RunUntilActing, which uses the behaviour_ pointer set here.
  CreatureController* MakeBoss() {
    WriteCreature("TestBoss", BOSS_BEHAVIOUR, IDLE_ACTION, R"("config": "TestBoss")");
    CreatureController* boss = Spawn("TestBoss", {0, 0, 0});
    behaviour_ = dynamic_cast<CreatureBossStageBehaviour*>(boss->behaviour.Get());
    return boss;
  }
  // Frames until the boss performs an action, at most `limit`.
  bool RunUntilActing(int limit = 200) {
    // Looks before each frame, so a boss that is already acting costs no frame and its action is
    // not run further.
    for (int i = 0; i < limit && !behaviour_->action(); ++i) Run(1);
    return behaviour_->action() != nullptr;
  }
  CreatureBossStageBehaviour* behaviour_ = nullptr;
};

TEST_F(BossTest, RoarsFirstThenEntersOneStagePerCompletedAction) {
  CreatureController* boss = MakeBoss();
  EXPECT_TRUE(boss->view->isEmotion());  // the first roar has begun
  EXPECT_TRUE(boss->immobilize());
  EXPECT_EQ(behaviour_->action(), nullptr);
  ASSERT_TRUE(RunUntilActing());
  EXPECT_FALSE(boss->view->isEmotion());
  EXPECT_EQ(behaviour_->stageIndex(), 0);
  boss->Hit(Damage(90.0f, glm::vec3(0, 0, -1), 0.0f));  // from full to 10 %
  // Losing 90 % passes both limits, 0.3 and 0.6, at once. The stage still moves by one, and only
  // when the running action completes: 40 frames are 0.67 s, longer than the 0.5 s of idling.
  Run(40);  // the idle action (0.5 s) completes
  EXPECT_EQ(behaviour_->stageIndex(), 1);  // the second stage, not the third
  EXPECT_FLOAT_EQ(boss->movement->speed(), 2.0f);
  EXPECT_TRUE(boss->view->isEmotion());
  EXPECT_EQ(behaviour_->action(), nullptr);
  // No more damage is needed: after the roar, the next completed action alone brings the third
  // stage.
  ASSERT_TRUE(RunUntilActing());
  Run(40);
  EXPECT_EQ(behaviour_->stageIndex(), 2);
  EXPECT_FLOAT_EQ(boss->movement->speed(), 3.0f);
}

TEST_F(BossTest, ABossKilledDuringItsRoarChoosesNothing) {
  CreatureController* boss = MakeBoss();
  ASSERT_TRUE(boss->view->isEmotion());
  boss->Hit(Damage(500.0f, glm::vec3(0, 0, -1), 0.0f));
  // Two seconds give a roar or pause that outlived the boss time to lead to a choice.
  Run(120);
  EXPECT_EQ(behaviour_->action(), nullptr);
  EXPECT_FALSE(boss->view->isEmotion());
}

}  // namespace
}  // namespace lf
