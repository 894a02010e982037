// The unit view: floating numbers and their queue, the animator parameters it sets, the attack
// and hit state hooks, the blow-landing event, and the corpse animation.
#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <fstream>

#include "core/scenes/CoreComponents.h"
#include "platform/animation/Animator.h"
#include "platform/animation_nodes/AnimatorComponent.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/render_nodes/WorldText.h"
#include "platform/scene/RuntimeTestFixture.h"
#include "presentation/effects/HitEffect.h"
#include "support/TestSupport.h"
#include "units/unit_view/CorpseAnimation.h"
#include "units/unit_view/UnitView.h"

namespace lf {
namespace {

// The frame counts in the tests below depend on this step. With a step of about 0.02 s, 99 frames
// stay short of the corpse's two seconds and 101 get past them, so a different step means
// recounting the loops.
constexpr float STEP = Time::FIXED_DELTA_TIME;

// Both attack states carry the "Attack" tag and follow each other with a 0.1 transition, which
// lets the combo test check that moving from one to the next is not reported as a new attack. The
// "Hit" and "Dead" states can be entered from any state, while "Attack" starts from "Idle", so a
// test must be idle before it sets that trigger.
constexpr const char* ANIMATOR = R"({
  "parameters": [{"name": "Run", "type": "bool"}, {"name": "Stun", "type": "bool"}, {"name": "Attack", "type": "trigger"},
                 {"name": "Hit", "type": "trigger"}, {"name": "Die", "type": "trigger"}],
  "states": [
    {"name": "Idle", "duration": 1, "loop": true},
    {"name": "Attack", "duration": 0.5, "tags": ["Attack"], "events": [{"time": 0.6, "function": "OnHit"}]},
    {"name": "Attack2", "duration": 0.5, "tags": ["Attack"], "events": [{"time": 0.5, "function": "OnAttackApply", "argument": 2}]},
    {"name": "Hit", "duration": 0.3, "tags": ["Hit"]},
    {"name": "Dead", "duration": 0.5}],
  "transitions": [
    {"from": "*", "to": "Dead", "conditions": [{"parameter": "Die"}]},
    {"from": "*", "to": "Hit", "conditions": [{"parameter": "Hit"}], "canTransitionToSelf": true},
    {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Attack"}]},
    {"from": "Attack", "to": "Attack2", "exitTime": 1, "duration": 0.1},
    {"from": "Attack2", "to": "Idle", "exitTime": 1},
    {"from": "Hit", "to": "Idle", "exitTime": 1}]
})";

// Gives each test a runtime with the components registered and a small content set written for it.
// A test calls MakeView for a bound unit, acts on the view, advances time with
// runtime().Frame(STEP), and reads what is on screen through Texts().
class UnitViewTest : public ::testing::Test, protected test::RuntimeFixture {
 protected:
  UnitViewTest() {
    RegisterRenderComponents(registry_);
    RegisterAnimatorComponents(registry_);
    RegisterCoreComponents(registry_);
    RegisterEffectComponents(registry_);
    WriteContent("animators/TestUnit.json", ANIMATOR);
    // The effect's "view" field names its child node "Text", which carries the WorldText, so the
    // two names have to change together.
    WriteContent("templates/HitText.json", R"({"name": "HitText",
      "components": [{"type": "HitEffect", "time": 0.5, "view": "Text"}],
      "children": [{"name": "Text", "components": [{"type": "WorldText"}]}]})");
    WriteContent("templates/Localizator.json", R"({"name": "Localizator", "components": [{"type": "Localizator",
      "folder": "localization", "languages": [{"tag": "English", "id": 0}, {"tag": "Русский", "id": 1}]}]})");
    // Copies the units texts from the test content into the fixture's content, so the localised
    // "Block" comes from the same file. If the stream can't be opened, an empty string is written
    // here and the trouble shows up later, in the test that expects the word.
    std::ifstream units(test::ContentDir() / "localization" / "units.json");
    WriteContent("localization/units.json", std::string(std::istreambuf_iterator<char>(units), {}));
  }

  // The returned reference is ready to use: the one frame run here is what makes animatorState()
  // usable in the tests. Passing false leaves hitEffect at its default, which is the case of a
  // unit without a text template.
  UnitView& MakeView(bool withTexts = true) {
    // Built like a template, so the components awake once configured.
    runtime().scene().BeginBuild();
    Node* node = runtime().scene().CreateNode("Unit");
    node->SetPosition({2, 0, 3});
    auto* animator = node->AddComponent<AnimatorComponent>();
    animator->controller = "animators/TestUnit";
    UnitView* view = node->AddComponent<UnitView>();
    if (withTexts) view->hitEffect = "HitText";
    runtime().scene().EndBuild();
    runtime().Frame(STEP);  // Awake loads the controller; Start binds the view
    return *view;
  }
  // Searches the scene anew on each call. Effects come and go between frames, so fetch the list
  // again after a Frame instead of keeping the pointers.
  std::vector<HitEffect*> Texts() {
    std::vector<HitEffect*> texts;
    runtime().scene().FindComponents(texts);
    return texts;
  }
};

TEST_F(UnitViewTest, DamageIsShownRoundedUpAndNothingForNone) {
  UnitView& view = MakeView();
  // A fraction goes up to the next whole number: 0.4 gives "1" and 12.2 gives "13", while 7.0
  // stays "7". A finite value that is too large is capped, so 3e12 gives "999999", but infinity
  // and NaN show nothing, just like zero and negative damage.
  struct Case {
    float damage;
    bool critical;
    const char* text;  // nullptr: nothing at all
    glm::vec4 color;
    float size;
  } cases[] = {
      {0.4f, false, "1", glm::vec4(1.0f), 1.0f},
      {12.2f, true, "13", UnitView::CRIT_COLOR, 1.25f},
      {7.0f, false, "7", glm::vec4(1.0f), 1.0f},
      {0.0f, false, nullptr, {}, 0.0f},
      {-3.0f, true, nullptr, {}, 0.0f},
      // Not a number, or past what an int holds: once an overflow in the conversion.
      {std::numeric_limits<float>::quiet_NaN(), false, nullptr, {}, 0.0f},
      {std::numeric_limits<float>::infinity(), false, nullptr, {}, 0.0f},
      {3e12f, false, "999999", glm::vec4(1.0f), 1.0f},
  };
  for (const Case& c : cases) {
    // Numbers left from the previous case would spoil the check that exactly one text exists.
    for (HitEffect* old : Texts()) old->Remove();
    // Clears the trigger so that the check after Hit sees what this case did and not a leftover
    // from the one before.
    view.animatorState()->ResetTrigger("Hit");
    view.Hit(c.damage, {0, 0, 1}, c.critical);
    // Has to be read before the next Frame, because the animator can use up the trigger when it
    // takes the transition to "Hit". The hit animation is expected exactly when a number is.
    EXPECT_EQ(view.animatorState()->IsTriggerSet("Hit"), c.text != nullptr) << c.damage;
    runtime().Frame(STEP);
    auto texts = Texts();
    if (!c.text) {
      EXPECT_TRUE(texts.empty()) << c.damage;
      continue;
    }
    ASSERT_EQ(texts.size(), 1u) << c.damage;
    EXPECT_EQ(texts[0]->text(), c.text);
    EXPECT_EQ(texts[0]->color(), c.color);
    EXPECT_EQ(texts[0]->size(), c.size);
    EXPECT_NEAR(texts[0]->position().y, 1.0f, 0.1f);  // over the unit's head
    // Eight steps of about 0.02 s make 0.16 s, longer than the tenth of a second between numbers.
    // Without them the next case's number could still be waiting when it is looked for.
    for (int i = 0; i < 8; ++i) runtime().Frame(STEP);  // the queue's pause runs out
  }
}

TEST_F(UnitViewTest, ThreeBlowsInOneFrameShowThreeNumbersATenthOfASecondApart) {
  UnitView& view = MakeView();
  view.Hit(3.0f, {1, 0, 0}, false);
  view.Hit(4.0f, {1, 0, 0}, false);
  view.Hit(5.0f, {1, 0, 0}, true);
  std::vector<float> shownAt;
  std::vector<std::string> shown;
  // Twenty steps are about 0.4 s, twice the 0.2 s after which the third number is due.
  for (int step = 1; step <= 20; ++step) {
    runtime().Frame(STEP);
    for (HitEffect* text : Texts()) {
      // An effect stays in the scene for several frames, so just the first sighting of each text
      // is timed. The text serves as the key, which is why the three blows need different damage:
      // two equal numbers would count as one.
      if (std::find(shown.begin(), shown.end(), text->text()) == shown.end()) {
        shown.push_back(text->text());
        shownAt.push_back(step * STEP);
      }
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "4", "5"}));
  ASSERT_EQ(shownAt.size(), 3u);
  // Numbers appear on frame boundaries, so a gap may be off by up to one step. The extra 1e-4
  // covers float rounding.
  EXPECT_NEAR(shownAt[1] - shownAt[0], 0.1f, STEP + 1e-4f);
  EXPECT_NEAR(shownAt[2] - shownAt[1], 0.1f, STEP + 1e-4f);
}

TEST_F(UnitViewTest, WithoutATextTemplateNoTextsButTheAnimationsStillPlay) {
  UnitView& view = MakeView(false);
  view.Hit(5.0f, {0, 0, 1}, false);
  view.ShowMessage("Level up!");
  // Without a template the messages must be dropped at once; left in the queue they would pile up
  // with nothing to show them.
  EXPECT_EQ(view.queuedMessages(), 0u);
  EXPECT_TRUE(view.animatorState()->IsTriggerSet("Hit"));
  runtime().Frame(STEP);
  EXPECT_TRUE(Texts().empty());
  // One frame is enough for the animator to take the "Hit" trigger and enter the tagged state,
  // which sets the flag on the view.
  EXPECT_TRUE(view.isHitting());
}

TEST_F(UnitViewTest, BlockShowsTheLocalisedWordAndStunSetsTheBools) {
  UnitView& view = MakeView();
  view.Block();
  runtime().Frame(STEP);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0]->text(), "Block");
  // Run is switched on first so that the next check proves Stun(true) clears it; otherwise it
  // would be false from the start.
  view.animatorState()->SetBool("Run", true);
  view.Stun(true);
  EXPECT_FALSE(view.animatorState()->GetBool("Run"));
  EXPECT_TRUE(view.animatorState()->GetBool("Stun"));
  view.Die();
  EXPECT_TRUE(view.animatorState()->IsTriggerSet("Die"));
}

TEST_F(UnitViewTest, AComboReportsOneAttackAndTheBlowLandsAtItsEvent) {
  UnitView& view = MakeView();
  std::vector<bool> attackStates;
  std::vector<std::string> moments;
  auto s1 = view.onAttackState.Subscribe([&](UnitView&, bool value) { attackStates.push_back(value); });
  auto s2 = view.onHit.Subscribe([&](UnitView&) { moments.push_back("OnHit"); });
  auto s3 = view.onAttackApply.Subscribe([&](UnitView&, int argument) { moments.push_back("OnAttackApply " + std::to_string(argument)); });
  view.animatorState()->SetTrigger("Attack");
  // The loop ends as soon as the attack's end is reported. The limit of 75 frames, about 1.5 s,
  // makes a missing end fail the checks below instead of hanging the test.
  for (int i = 0; i < 75 && attackStates.size() < 2; ++i) {
    runtime().Frame(STEP);
    if (i == 10) {
      EXPECT_TRUE(moments.empty());  // the wind-up: no blow before its moment
    }
  }
  // Two states play, yet one start and one end are expected: the step from "Attack" to "Attack2"
  // must not produce a false and a second true.
  EXPECT_EQ(attackStates, (std::vector<bool>{true, false}));
  // The 2 is the "argument" of the second state's event in the controller JSON, so this also
  // checks that it reaches the subscriber.
  EXPECT_EQ(moments, (std::vector<std::string>{"OnHit", "OnAttackApply 2"}));
  EXPECT_FALSE(view.isAttacking());
}

// Calls the hooks directly, with no animator involved. After the view is set the count goes 1, 2,
// 1, 0, and the view must stay attacking at 1 and stop at 0. The enter without a view must leave
// the count at 0, or the later exits would not bring it back down.
TEST_F(UnitViewTest, TheAttackHookCountsNestedStatesAndDoesNothingWithoutAView) {
  UnitView& view = MakeView();
  AttackStateBehaviour hook;
  hook.OnStateEnter();  // no view yet
  EXPECT_EQ(hook.attackCounts, 0);
  hook.view = &view;
  hook.OnStateEnter();
  hook.OnStateEnter();
  hook.OnStateExit();
  EXPECT_TRUE(view.isAttacking());
  hook.OnStateExit();
  EXPECT_FALSE(view.isAttacking());
  HitStateBehaviour hit;
  hit.view = &view;
  hit.OnStateEnter();
  EXPECT_TRUE(view.isHitting());
  hit.OnStateExit();
  EXPECT_FALSE(view.isHitting());
}

TEST_F(UnitViewTest, ANewAnimatorStartsTheAttackCountAfresh) {
  UnitView& view = MakeView();
  std::vector<bool> attackStates;
  auto s = view.onAttackState.Subscribe([&](UnitView&, bool value) { attackStates.push_back(value); });
  view.animatorState()->SetTrigger("Attack");
  for (int i = 0; i < 5; ++i) runtime().Frame(STEP);
  // The swap proves nothing unless an attack is really under way, so the test stops here if it is
  // not.
  ASSERT_TRUE(view.isAttacking());
  // The model changes in the middle of the attack: the old animator's states are never left.
  runtime().scene().BeginBuild();
  Node* model = runtime().scene().CreateNode("Model", &view.node());
  auto* other = model->AddComponent<AnimatorComponent>();
  other->controller = "animators/TestUnit";
  runtime().scene().EndBuild();
  // The new animator needs a frame to load its controller before the view can be bound to it.
  runtime().Frame(STEP);
  ASSERT_NE(other->animator(), nullptr);
  // The new animator has to be assigned before Init, which binds the view to whatever this field
  // holds and clears the count left by the unfinished attack.
  view.animator = other;
  view.Init();
  EXPECT_EQ(view.attackHook().attackCounts, 0);
  EXPECT_FALSE(view.isAttacking());
  view.animatorState()->SetTrigger("Attack");
  for (int i = 0; i < 75 && attackStates.size() < 4; ++i) runtime().Frame(STEP);
  // The first false closes the interrupted attack, and the second pair is a full attack on the new
  // animator. A count carried over from the old one would swallow that pair, since it would not
  // pass through zero.
  EXPECT_EQ(attackStates, (std::vector<bool>{true, false, true, false}));
}

TEST_F(UnitViewTest, ACorpseSinksForItsTimeCallsBackOnceAndResetPutsItBack) {
  Node* unit = runtime().scene().CreateNode("Unit");
  Node* model = runtime().scene().CreateNode("Model", unit);
  // Must be set before the first Frame, as that is when the resting place is recorded for Reset.
  model->SetLocalPosition({0, 0.5f, 0});
  CorpseAnimation* corpse = unit->AddComponent<CorpseAnimation>();
  corpse->elementTransform = model;
  // The vector acts as a speed per second: over 2 s the model moves from 0.5 by -1 * 2 and ends
  // near -1.5.
  corpse->vector = {0, -1, 0};
  corpse->time = 2.0f;
  runtime().Frame(STEP);  // Start remembers where the model stands
  int calls = 0;
  corpse->Play([&] { ++calls; });
  EXPECT_TRUE(corpse->isPlaying());
  for (int i = 0; i < 99; ++i) runtime().Frame(STEP);
  EXPECT_EQ(calls, 0);
  // The end falls on about the hundredth step. A second frame allows for rounding in the summed
  // time, which could push it one step later.
  runtime().Frame(STEP);
  runtime().Frame(STEP);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(corpse->isPlaying());
  EXPECT_NEAR(model->localPosition().y, 0.5f - 2.0f, 0.05f);
  // A further frame after the end shows that the callback is not repeated.
  runtime().Frame(STEP);
  EXPECT_EQ(calls, 1);
  corpse->Reset();
  EXPECT_EQ(model->localPosition(), glm::vec3(0, 0.5f, 0));
}

}  // namespace
}  // namespace lf
