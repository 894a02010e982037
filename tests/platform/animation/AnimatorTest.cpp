// Tests of the Animator's state machine: conditions, triggers, exit times, events, hooks and the
// order in which one Update does them.
#include "platform/animation/Animator.h"

#include <functional>

#include <gtest/gtest.h>

#include "AnimatorTestSupport.h"
#include "platform/log/Log.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

using test::AnimatorRecorder;
using test::Lines;
using test::MakeController;

// Runs one transition from A to B through a table of conditions and checks whether a single Update
// takes it.
TEST(AnimatorTest, ATransitionNeedsAllItsConditions) {
  struct Case {
    std::string conditions;
    std::function<void(Animator&)> set;
    bool taken;
  };
  // Leaves the parameters at their starting values: b false, t unset, i and f zero.
  auto none = [](Animator&) {};
  // The rows with the value exactly on the threshold fix the edges: greater 2 is false for 2, so
  // the comparison is strict. 0.25 has an exact binary form, which makes the float equality rows
  // dependable. The last two rows show that conditions are joined by "and": with b true and i
  // still 0 the transition stays closed, and it opens once i is 1.
  const Case cases[] = {
      {R"({"parameter": "b", "is": true})", [](Animator& a) { a.SetBool("b", true); }, true},
      {R"({"parameter": "b", "is": true})", none, false},
      {R"({"parameter": "b", "is": false})", none, true},
      {R"({"parameter": "t"})", [](Animator& a) { a.SetTrigger("t"); }, true},
      {R"({"parameter": "t"})", none, false},
      {R"({"parameter": "i", "greater": 2})", [](Animator& a) { a.SetInteger("i", 3); }, true},
      {R"({"parameter": "i", "greater": 2})", [](Animator& a) { a.SetInteger("i", 2); }, false},
      {R"({"parameter": "i", "less": 2})", [](Animator& a) { a.SetInteger("i", 1); }, true},
      {R"({"parameter": "i", "equals": 2})", [](Animator& a) { a.SetInteger("i", 2); }, true},
      {R"({"parameter": "i", "equals": 2})", [](Animator& a) { a.SetInteger("i", 3); }, false},
      {R"({"parameter": "i", "notEquals": 2})", [](Animator& a) { a.SetInteger("i", 3); }, true},
      {R"({"parameter": "f", "greater": 0.5})", [](Animator& a) { a.SetFloat("f", 0.6f); }, true},
      {R"({"parameter": "f", "less": 0.5})", [](Animator& a) { a.SetFloat("f", 0.6f); }, false},
      {R"({"parameter": "f", "equals": 0.25})", [](Animator& a) { a.SetFloat("f", 0.25f); }, true},
      {R"({"parameter": "f", "notEquals": 0.25})", [](Animator& a) { a.SetFloat("f", 0.25f); }, false},
      {R"({"parameter": "b", "is": true}, {"parameter": "i", "greater": 0})", [](Animator& a) { a.SetBool("b", true); },
       false},
      {R"({"parameter": "b", "is": true}, {"parameter": "i", "greater": 0})",
       [](Animator& a) {
         a.SetBool("b", true);
         a.SetInteger("i", 1);
       },
       true},
  };
  for (const Case& c : cases) {
    // A new animator per row keeps parameters of one row from leaking into the next. The row's
    // conditions are pasted into the JSON array, so two conditions bring their own comma.
    Animator animator(MakeController(R"({
      "parameters": [{"name": "b", "type": "bool"}, {"name": "t", "type": "trigger"},
                     {"name": "i", "type": "int"}, {"name": "f", "type": "float"}],
      "states": [{"name": "A", "duration": 1, "loop": true}, {"name": "B", "duration": 1, "loop": true}],
      "transitions": [{"from": "A", "to": "B", "conditions": [)" +
                                     c.conditions + "]}]}"));
    // The parameter is set before the first Update, so that one call has to enter A, test the
    // transition and move on to B.
    c.set(animator);
    animator.Update(0.1f);
    EXPECT_EQ(animator.GetCurrentStateInfo().IsName("B"), c.taken) << c.conditions;
  }
}

// Event times are fractions of the state's duration, so OnHit at 0.5 comes after 0.25 s of this
// 0.5 s state. Attack has no condition for leaving; its exit time of 1 takes it back to Idle at
// its end.
const char* ATTACK_CONTROLLER = R"({
  "parameters": [{"name": "Attack", "type": "trigger"}],
  "states": [
    {"name": "Idle", "duration": 1, "loop": true},
    {"name": "Attack", "duration": 0.5, "tags": ["Attack"],
     "events": [{"time": 0, "function": "OnStart"}, {"time": 0.5, "function": "OnHit", "argument": 2}]}
  ],
  "transitions": [
    {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Attack"}]},
    {"from": "Attack", "to": "Idle", "exitTime": 1}
  ]})";

TEST(AnimatorTest, AParameterSetBeforeUpdateActsInThatUpdate) {
  Animator animator(MakeController(ATTACK_CONTROLLER));
  AnimatorRecorder recorder(animator);
  // The default state can already be queried before the first Update, although its enter hook has
  // not run yet.
  EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("Idle"));
  EXPECT_EQ(recorder.Take(), Lines{});  // the default state is entered by the first Update
  animator.Update(0.1f);
  EXPECT_EQ(recorder.Take(), Lines{"enter Idle"});

  animator.SetTrigger("Attack");
  animator.Update(0.05f);
  // The order is part of the contract: the new state is entered before the old one is exited, and
  // then the event at time 0 fires. AttackCounter below depends on enter coming first.
  EXPECT_EQ(recorder.Take(), (Lines{"enter Attack", "exit Idle", "OnStart(0) Attack@0"}));
  AnimatorStateInfo state = animator.GetCurrentStateInfo();
  EXPECT_TRUE(state.IsName("Attack"));
  EXPECT_TRUE(state.IsTag("Attack"));
  EXPECT_FALSE(state.IsTag("Hit"));
  EXPECT_FLOAT_EQ(state.length(), 0.5f);
  // 0.05 s of a 0.5 s state is 0.1. Had part of the step gone to Idle, this would be smaller.
  EXPECT_FLOAT_EQ(state.normalizedTime(), 0.1f);  // the whole dt is played in the new state
}

// Both transitions need the same trigger, so the test can tell whether one SetTrigger is spent
// once or carries the machine on from B back to A.
TEST(AnimatorTest, ATriggerWaitsUntilATransitionUsesItAndThenFiresOnlyThatOne) {
  Animator animator(MakeController(R"({
    "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Ready", "type": "bool"}],
    "states": [{"name": "A", "duration": 1, "loop": true}, {"name": "B", "duration": 1, "loop": true}],
    "transitions": [
      {"from": "A", "to": "B", "conditions": [{"parameter": "Go"}, {"parameter": "Ready", "is": true}]},
      {"from": "B", "to": "A", "conditions": [{"parameter": "Go"}]}
    ]})"));
  animator.SetTrigger("Go");
  animator.Update(0.1f);
  // Ready is still false, so the transition fails as a whole, and a failed check must not use up
  // the trigger.
  EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("A"));
  EXPECT_TRUE(animator.IsTriggerSet("Go"));  // no transition could use it yet

  animator.SetBool("Ready", true);
  animator.Update(0.1f);
  EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("B"));
  // Taking the transition clears the trigger it tested.
  EXPECT_FALSE(animator.IsTriggerSet("Go"));
  animator.Update(0.1f);
  EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("B"));  // B -> A needed the same trigger

  animator.SetTrigger("Go");
  // Withdrawn before an Update could see it. Without the reset, B -> A would be taken in the next
  // Update.
  animator.ResetTrigger("Go");
  animator.Update(0.1f);
  EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("B"));
}

// Runs the same steps with canTransitionToSelf off and on; the second Hit arrives while Hit is
// already the current state.
TEST(AnimatorTest, AnyStateTransitionsRestartTheirTargetOnlyWhenAllowed) {
  for (bool toSelf : {false, true}) {
    Animator animator(MakeController(std::string(R"({
      "parameters": [{"name": "Hit", "type": "trigger"}],
      "states": [{"name": "Idle", "duration": 1, "loop": true}, {"name": "Hit", "duration": 1}],
      "transitions": [
        {"from": "*", "to": "Hit", "conditions": [{"parameter": "Hit"}], "canTransitionToSelf": )") +
                                     (toSelf ? "true" : "false") + R"(},
        {"from": "Hit", "to": "Idle", "exitTime": 1}
      ]})"));
    AnimatorRecorder recorder(animator);
    animator.Update(0.1f);
    animator.SetTrigger("Hit");
    animator.Update(0.1f);
    EXPECT_EQ(recorder.Take(), (Lines{"enter Idle", "enter Hit", "exit Idle"}));

    animator.SetTrigger("Hit");
    animator.Update(0.1f);
    if (toSelf) {
      // A restart counts as leaving and entering, in the usual order of enter first, and time
      // begins again: 0.1 s of 1 s is 0.1.
      EXPECT_EQ(recorder.Take(), (Lines{"enter Hit", "exit Hit"}));
      EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime(), 0.1f);
    } else {
      EXPECT_EQ(recorder.Take(), Lines{});
      // Not allowed to restart, the state plays on: 0.1 + 0.1 = 0.2.
      EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime(), 0.2f);
      // No transition used the trigger, so it stays set and could still act later, once another
      // state is current.
      EXPECT_TRUE(animator.IsTriggerSet("Hit"));
    }
  }
}

TEST(AnimatorTest, AnExitTimeTransitionHappensOnTimeAndTheRestOfTheFramePlaysInTheNextState) {
  Animator animator(MakeController(R"({
    "states": [{"name": "A", "duration": 1}, {"name": "B", "duration": 2, "loop": true}],
    "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})"));
  animator.Update(0.6f);
  EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("A"));
  animator.Update(0.6f);
  EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("B"));
  // The two steps add up to 1.2 s and A ends at 1 s, which leaves 0.2 s for B.
  EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime(), 0.1f);  // 0.2 s of 2 s
}

// With a looping state the exit time is a point in each loop. A condition that becomes true after
// that point has to wait for the next loop.
TEST(AnimatorTest, ALoopingStateLeavesOnlyAtItsExitPointOfALoop) {
  Animator animator(MakeController(R"({
    "parameters": [{"name": "Go", "type": "bool"}],
    "states": [{"name": "A", "duration": 1, "loop": true}, {"name": "B", "duration": 1, "loop": true}],
    "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Go", "is": true}], "exitTime": 0.5}]})"));
  // Passes 0.5 while Go is still false, so this first exit point is missed.
  animator.Update(0.7f);
  animator.SetBool("Go", true);
  animator.Update(0.2f);
  EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("A"));  // this loop's 0.5 has passed
  animator.Update(0.7f);                                    // 0.9 -> 1.6 crosses 1.5
  EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("B"));
  // The exit lies at 1.5 and the step would have reached 1.6, so 0.1 s is played in B. The
  // tolerance absorbs the rounding of the summed steps.
  EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime(), 0.1f, 1e-5f);
}

// The same controller is played in small and in large steps; the events and their order must come
// out alike. The JSON lists Late before Early, so file order would show up as a wrong result.
TEST(AnimatorTest, EventsFireOnceAtTheirTimeWhateverTheFrameSteps) {
  const char* controller = R"({
    "states": [{"name": "Loop", "duration": 1, "loop": true,
                "events": [{"time": 0.9, "function": "Late"}, {"time": 0.25, "function": "Early", "argument": 7}]}]})";
  {
    Animator animator(MakeController(controller));
    AnimatorRecorder recorder(animator);
    // A step of zero enters the state without playing any time. Take then drops the "enter" line,
    // so the checks below see events alone.
    animator.Update(0.0f);
    recorder.Take();
    for (int frame = 0; frame < 8; ++frame) animator.Update(0.1f);  // up to 0.8
    // The number after "@" is the event's time in loops since the state was entered. It does not
    // wrap, so the same event in the second loop is at 1.25.
    EXPECT_EQ(recorder.Take(), Lines{"Early(7) Loop@0.25"});
    animator.Update(0.5f);  // across the wrap, in time order
    EXPECT_EQ(recorder.Take(), (Lines{"Late(0) Loop@0.9", "Early(7) Loop@1.25"}));
  }
  {
    Animator animator(MakeController(controller));
    AnimatorRecorder recorder(animator);
    animator.Update(0.0f);
    recorder.Take();
    animator.Update(2.5f);  // one big step: every loop's events, none skipped
    // 2.5 loops contain Early three times and Late twice; the next Late would be due at 2.9.
    EXPECT_EQ(recorder.Take(), (Lines{"Early(7) Loop@0.25", "Late(0) Loop@0.9", "Early(7) Loop@1.25",
                                      "Late(0) Loop@1.9", "Early(7) Loop@2.25"}));
  }
  {
    Animator animator(MakeController(ATTACK_CONTROLLER));
    AnimatorRecorder recorder(animator);
    // Play before the first Update replaces the default state, so "enter Idle" is not the first
    // line.
    animator.Play("Attack");
    animator.Update(30.0f);  // a state that does not loop fires its events once, then leaves at its end
    EXPECT_EQ(recorder.Take(),
              (Lines{"enter Attack", "OnStart(0) Attack@0", "OnHit(2) Attack@0.5", "enter Idle", "exit Attack"}));
  }
}

// Each exit time splits the step, and the time left over is carried on into the next state, where
// it can fire events and reach the next exit.
TEST(AnimatorTest, OneBigUpdateRunsAChainOfStatesInOrder) {
  Animator animator(MakeController(R"({
    "states": [
      {"name": "A", "duration": 0.5, "events": [{"time": 1, "function": "EndA"}]},
      {"name": "B", "duration": 1, "events": [{"time": 0.2, "function": "B1"}, {"time": 0.9, "function": "B2"}]},
      {"name": "C", "duration": 1, "loop": true}
    ],
    "transitions": [{"from": "A", "to": "B", "exitTime": 1}, {"from": "B", "to": "C", "exitTime": 1}]})"));
  AnimatorRecorder recorder(animator);
  animator.Update(0.0f);
  EXPECT_EQ(recorder.Take(), Lines{"enter A"});
  animator.Update(1.0f);
  // A uses 0.5 s of the step. Its event at 1 falls together with the exit time and must still fire
  // before the state is left. The other 0.5 s goes to B, passing B1 at 0.2 but not B2 at 0.9.
  EXPECT_EQ(recorder.Take(), (Lines{"EndA(0) A@1", "enter B", "exit A", "B1(0) B@0.2"}));
  EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime(), 0.5f);
  animator.Update(0.75f);
  EXPECT_EQ(recorder.Take(), (Lines{"B2(0) B@0.9", "enter C", "exit B"}));
  // B goes from 0.5 to its end at 1, and 0.25 s of the 0.75 s is left for C.
  EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime(), 0.25f, 1e-5f);
}

// During a blend both states are active, so hooks see the new state's enter well before the old
// state's exit. Code that pairs the two must allow for the overlap.
TEST(AnimatorTest, ABlendedTransitionEntersAtOnceAndExitsTheOldStateWhenTheBlendEnds) {
  Animator animator(MakeController(R"({
    "parameters": [{"name": "Run", "type": "bool"}],
    "states": [{"name": "Idle", "duration": 1, "loop": true}, {"name": "Walk", "duration": 1, "loop": true}],
    "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Run", "is": true}], "duration": 0.2}]})"));
  AnimatorRecorder recorder(animator);
  animator.Update(0.1f);
  animator.SetBool("Run", true);
  animator.Update(0.1f);
  // "exit Idle" is missing on purpose: 0.1 s of the 0.2 s blend has been played.
  EXPECT_EQ(recorder.Take(), (Lines{"enter Idle", "enter Walk"}));
  EXPECT_TRUE(animator.IsInTransition());
  // The previous state exists just while a blend runs, so the optional is asserted before it is
  // dereferenced.
  ASSERT_TRUE(animator.GetPreviousStateInfo().has_value());
  EXPECT_TRUE(animator.GetPreviousStateInfo()->IsName("Idle"));
  EXPECT_FLOAT_EQ(animator.GetPreviousStateInfo()->normalizedTime(), 0.2f);  // still playing under the blend
  animator.Update(0.1f);
  // The second 0.1 s completes the 0.2 s blend, and that is when Idle is left.
  EXPECT_EQ(recorder.Take(), Lines{"exit Idle"});
  EXPECT_FALSE(animator.IsInTransition());
}

TEST(AnimatorTest, HooksMayChangeParametersAndTheMachineFollowsInTheSameUpdate) {
  Animator animator(MakeController(R"({
    "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Next", "type": "trigger"}],
    "states": [{"name": "A", "duration": 1, "loop": true}, {"name": "B", "duration": 1, "loop": true},
               {"name": "C", "duration": 1, "loop": true}],
    "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Go"}]},
                    {"from": "B", "to": "C", "conditions": [{"parameter": "Next"}]}]})"));
  AnimatorRecorder recorder(animator);
  // The handler acts on B alone, so Next is set once, in the middle of the running Update. The
  // transition to C must be found by checking again after the hooks, not in the next frame.
  Subscription onEnter = animator.onStateEnter.Subscribe([](Animator& sender, const AnimatorStateInfo& state) {
    if (state.IsName("B")) {
      sender.SetTrigger("Next");
      sender.Update(100.0f);  // ignored: the animator is already updating
    }
  });
  animator.Update(0.1f);
  animator.SetTrigger("Go");
  animator.Update(0.1f);
  EXPECT_EQ(recorder.Take(), (Lines{"enter A", "enter B", "exit A", "enter C", "exit B"}));
  EXPECT_FALSE(animator.IsTriggerSet("Next"));
  // Changing state costs no time, so the whole 0.1 s is played in C. If the nested Update had run,
  // its 100 s would show up here.
  EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime(), 0.1f);
}

// A handler can change the parameters in the middle of a step, so the step cannot be played
// through first and checked afterwards. The transition is taken at the event's own time, and later
// events of the state are dropped.
TEST(AnimatorTest, AnEventHandlerThatOpensATransitionStopsTheStateAtTheEvent) {
  Animator animator(MakeController(R"({
    "parameters": [{"name": "Go", "type": "trigger"}],
    "states": [{"name": "A", "duration": 1, "loop": true, "events": [{"time": 0.5, "function": "Fire"},
                                                                      {"time": 0.7, "function": "Never"}]},
               {"name": "B", "duration": 1, "loop": true}],
    "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Go"}]}]})"));
  AnimatorRecorder recorder(animator);
  Subscription onEvent = animator.onEvent.Subscribe([](Animator& sender, const AnimationEvent& event) {
    if (event.function == "Fire") sender.SetTrigger("Go");
  });
  animator.Update(0.0f);
  animator.Update(0.8f);
  EXPECT_EQ(recorder.Take(), (Lines{"enter A", "Fire(0) A@0.5", "enter B", "exit A"}));
  // 0.8 s were asked for and A stopped at 0.5, so B gets 0.3 s. The event at 0.7 was not reached.
  EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime(), 0.3f, 1e-5f);
}

// The attack-state hook of unit views: one attack reported from the first attack state entered to
// the last one left, however many are chained.
struct AttackCounter {
  // Number of tagged states entered and not yet left. It reaches 2 while one attack state blends
  // into the next.
  int attackCounts = 0;
  // Holds true for each start of an attack and false for each end.
  std::vector<bool> reports;

  void Enter(const AnimatorStateInfo& state) {
    if (!state.IsTag("Attack")) return;
    // Tested before counting up, so just the step from 0 to 1 reports a start.
    if (attackCounts == 0) reports.push_back(true);
    ++attackCounts;
  }
  void Exit(const AnimatorStateInfo& state) {
    if (!state.IsTag("Attack")) return;
    --attackCounts;
    // Tested after counting down. This relies on enter coming before exit: a change between attack
    // states counts 1, 2, 1 and reports nothing, whereas the opposite order would pass through 0
    // and report an end and a new start.
    if (attackCounts == 0) reports.push_back(false);
  }
};

TEST(AnimatorTest, AChainOfAttackStatesReportsOneAttack) {
  // Attack1 can leave at 0.6 of its 0.5 s, which is 0.3 s, if Combo is above 0. Otherwise it runs
  // to its end and returns to Idle. Attack2 has no further attack to go to, so the chain ends
  // there.
  Animator animator(MakeController(R"({
    "parameters": [{"name": "Attack", "type": "trigger"}, {"name": "Combo", "type": "int"}],
    "states": [
      {"name": "Idle", "duration": 1, "loop": true},
      {"name": "Attack1", "duration": 0.5, "tags": ["Attack"]},
      {"name": "Attack2", "duration": 0.5, "tags": ["Attack"]}
    ],
    "transitions": [
      {"from": "Idle", "to": "Attack1", "conditions": [{"parameter": "Attack"}], "duration": 0.05},
      {"from": "Attack1", "to": "Attack2", "conditions": [{"parameter": "Combo", "greater": 0}], "exitTime": 0.6, "duration": 0.1},
      {"from": "Attack1", "to": "Idle", "exitTime": 1, "duration": 0.1},
      {"from": "Attack2", "to": "Idle", "exitTime": 1, "duration": 0.1}
    ]})"));
  AttackCounter counter;
  AnimatorRecorder recorder(animator);
  SubscriptionSet hooks;
  hooks.Add(animator.onStateEnter.Subscribe([&](Animator&, const AnimatorStateInfo& s) { counter.Enter(s); }));
  hooks.Add(animator.onStateExit.Subscribe([&](Animator&, const AnimatorStateInfo& s) { counter.Exit(s); }));

  animator.Update(1.0f / 60.0f);
  animator.SetTrigger("Attack");
  animator.Update(1.0f / 60.0f);
  // Set after Attack1 was entered but before its exit point at 0.3 s, as when a player asks for
  // the second blow during the first.
  animator.SetInteger("Combo", 1);
  // 120 frames are 2 s, more than enough for both attacks and their blends, which last under 1 s
  // together.
  for (int frame = 0; frame < 120; ++frame) animator.Update(1.0f / 60.0f);

  EXPECT_EQ(recorder.Take(), (Lines{"enter Idle", "enter Attack1", "exit Idle", "enter Attack2", "exit Attack1",
                                    "enter Idle", "exit Attack2"}));
  // Two attack states were played, but one start and one end are reported.
  EXPECT_EQ(counter.reports, (std::vector<bool>{true, false}));
  EXPECT_EQ(counter.attackCounts, 0);
}

// Play and Reset both ask for a state and leave the actual change, with its hooks, to the next
// Update. There are no transitions here, so any change of state comes from these calls.
TEST(AnimatorTest, PlayAndResetJumpAtTheNextCheck) {
  Animator animator(MakeController(R"({
    "parameters": [{"name": "Level", "type": "int", "default": 4}, {"name": "Go", "type": "trigger"}],
    "states": [{"name": "A", "duration": 1, "loop": true}, {"name": "B", "duration": 1, "loop": true}],
    "defaultState": "A"})"));
  AnimatorRecorder recorder(animator);
  animator.Update(0.1f);
  EXPECT_TRUE(animator.Play("B"));
  // Play returned true, but until the next Update the old state stays current.
  EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("A"));
  animator.Update(0.1f);
  EXPECT_EQ(recorder.Take(), (Lines{"enter A", "enter B", "exit A"}));

  animator.SetInteger("Level", 9);
  animator.SetTrigger("Go");
  animator.Reset();
  // Parameters go back at once, unlike the state: Level returns to its default of 4, not to 0, and
  // the trigger is cleared.
  EXPECT_EQ(animator.GetInteger("Level"), 4);
  EXPECT_FALSE(animator.IsTriggerSet("Go"));
  animator.Update(0.1f);
  // Reset does not skip the hooks: B, which was current, still gets its exit.
  EXPECT_EQ(recorder.Take(), (Lines{"enter A", "exit B"}));

  LogCapture log;
  // An unknown state is a logged failure that returns false, so callers can test the result.
  EXPECT_FALSE(animator.Play("Nowhere"));
  EXPECT_TRUE(log.Contains("Animator \"Test\": no state \"Nowhere\" to play"));
}

// A wrong name and a wrong type are two separate mistakes with their own messages. Both are logged
// as warnings, and the setter then has no effect.
TEST(AnimatorTest, UnknownOrMistypedParametersWarnOnceAndChangeNothing) {
  Animator animator(MakeController(ATTACK_CONTROLLER));
  LogCapture log;
  animator.SetBool("Jump", true);
  // Repeats the call on purpose. Code that sets a parameter each frame would otherwise fill the
  // log.
  animator.SetBool("Jump", true);
  EXPECT_FALSE(animator.GetBool("Jump"));
  animator.SetFloat("Attack", 1.0f);
  // One line for Jump, despite two sets and one read, and one for Attack.
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0].text, "Animator \"Test\": no bool parameter \"Jump\"");
  EXPECT_EQ(log.lines()[1].text, "Animator \"Test\": \"Attack\" is a trigger parameter, not a float");
  EXPECT_EQ(log.lines()[1].level, LogLevel::Warning);
  animator.Update(0.1f);
  // Had SetFloat set the trigger in spite of its type, this Update would have gone to Attack.
  EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("Idle"));
}

// The playback rate is the state's own speed times the value of its speed parameter, read again on
// each Update.
TEST(AnimatorTest, ASpeedParameterScalesPlaybackAndZeroOrLessPausesIt) {
  Animator animator(MakeController(R"({
    "parameters": [{"name": "Pace", "type": "float", "default": 1}],
    "states": [{"name": "Walk", "duration": 2, "loop": true, "speed": 2, "speedParameter": "Pace",
                "events": [{"time": 0.5, "function": "Step"}]}]})"));
  AnimatorRecorder recorder(animator);
  animator.Update(0.5f);
  // 0.5 s * speed 2 * Pace 1 plays 1 s of the 2 s state, which is 0.5.
  EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime(), 0.5f);
  animator.SetFloat("Pace", 0.5f);
  animator.Update(0.5f);
  // At Pace 0.5 the rate is 1, so another 0.5 s adds 0.25.
  EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime(), 0.75f);
  animator.SetFloat("Pace", -3.0f);
  animator.Update(10.0f);
  // A negative pace stops playback and does not run it backwards, even over 10 s.
  EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime(), 0.75f);
  // The first Update ended exactly on the event at 0.5 and the second began there. Step must fire
  // in one of them and not in both.
  EXPECT_EQ(recorder.Take(), (Lines{"enter Walk", "Step(0) Walk@0.5"}));
}

// A bool is not used up by a transition as a trigger is, so A and B would send the machine back
// and forth without any time passing. A limit on the transitions made at one moment ends this.
TEST(AnimatorTest, TransitionsWhoseConditionsHoldInACircleDoNotHangTheFrame) {
  Animator animator(MakeController(R"({
    "parameters": [{"name": "On", "type": "bool", "default": true}],
    "states": [{"name": "A", "duration": 1, "loop": true}, {"name": "B", "duration": 1, "loop": true}],
    "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "On", "is": true}]},
                    {"from": "B", "to": "A", "conditions": [{"parameter": "On", "is": true}]}]})"));
  LogCapture log;
  AnimatorRecorder recorder(animator);
  animator.Update(0.1f);
  animator.Update(0.1f);
  // Two Updates give one warning. The streamed Take() is evaluated just when the assertion fails,
  // so on success the recorded lines are still there for the count below.
  ASSERT_EQ(log.lines().size(), 1u) << recorder.Take().size();
  EXPECT_EQ(log.lines()[0].text,
            "Animator \"Test\": more than 8 transitions at once; do some transitions' conditions hold in a circle?");
  // Every enter is matched by one exit even so.
  int open = 0;
  // rfind with position 0 tests for a prefix. This controller has no events, so a line that is not
  // an "enter" is an "exit" and counts down.
  for (const std::string& line : recorder.Take()) open += line.rfind("enter", 0) == 0 ? 1 : -1;
  // One state remains entered, the current one.
  EXPECT_EQ(open, 1);
}

// Plays the shipped controller through one whole attack, so changed content that drops an event,
// fires it twice or fails to return to Idle is caught here.
TEST(AnimatorTest, TheSandboxAttackLandsOnceAndReturnsToIdle) {
  JsonErrors errors;
  std::optional<AnimatorController> sandbox =
      LoadAnimatorController(test::ContentDir() / "animators" / "Sandbox.json", errors);
  ASSERT_TRUE(sandbox.has_value()) << errors.First();
  // The animator takes the controller as a shared pointer to const, so the loaded value is moved
  // out of the optional and must not be read from it again.
  Animator animator(std::make_shared<const AnimatorController>(std::move(*sandbox)));
  AnimatorRecorder recorder(animator);
  animator.Update(1.0f / 30.0f);
  animator.SetTrigger("Attack");
  // 60 frames are 2 s, which must be enough for the attack and its return to finish.
  for (int frame = 0; frame < 60; ++frame) animator.Update(1.0f / 30.0f);
  Lines lines = recorder.Take();
  Lines events;
  for (const std::string& line : lines) {
    // Event lines start with the function name, here "On...", while hook lines start with a small
    // "enter" or "exit". Cutting at the first space keeps the function and its argument and drops
    // the state and time, so retiming the content does not break the test.
    if (line.rfind("On", 0) == 0) events.push_back(line.substr(0, line.find(' ')));
  }
  EXPECT_EQ(events, (Lines{"OnAttackApply(0)", "OnHit(0)"}));
  // Leaving Attack is the last thing recorded, so nothing fires and no new attack starts in the
  // frames after it.
  EXPECT_EQ(lines.back(), "exit Attack");
  EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("Idle"));
}

}  // namespace
}  // namespace lf
