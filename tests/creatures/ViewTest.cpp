// The creature view: the speed parameter, the callbacks of attacks, casts and emotions, the long
// attack's effect, visibility, and the health bar facing the camera.
#include <gtest/gtest.h>

#include "creatures/CreatureFixture.h"
#include "creatures/view/CreatureAttackEffect.h"
#include "creatures/view/CreatureHealthBar.h"
#include "creatures/view/CreatureMath.h"
#include "creatures/view/CreatureView.h"
#include "platform/animation/Animator.h"
#include "platform/render_nodes/RenderComponents.h"

namespace lf {
namespace {

constexpr const char* QUIET_BEHAVIOUR = R"({"type": "CreatureDefaultBehaviour", "aggroRange": 0, "concussion": 0,
    "idleActions": ["Actions/Idle"], "aggroActions": ["Actions/Idle"], "cooldown": {"min": 100, "max": 100}})";
// Two sibling nodes in one fragment, since it is pasted into the list of action nodes; the second
// is then found at "Actions/Flames".
constexpr const char* IDLE_ACTION = R"({"name": "Idle", "components": [{"type": "CreatureIdleAction", "time": {"min": 100, "max": 100}}]},
    {"name": "Flames", "components": [{"type": "CreatureParticleAttackEffect"}]})";

// The creature's behaviour does nothing but idle, so the tests call the view directly and no
// attack or cast of its own interferes. Make has to run before animator(), because creature_ is
// null until then.
class ViewTest : public test::CreatureTest {
 protected:
  CreatureView& Make(const std::string& controller = R"("config": "TestBeast")") {
    WriteCreature("TestViewed", QUIET_BEHAVIOUR, IDLE_ACTION, controller);
    creature_ = Spawn("TestViewed", {0, 0, 0});
    Run(1);
    return *creature_->view.Get();
  }
  Animator& animator() { return *creature_->view->animatorState(); }
  CreatureController* creature_ = nullptr;
};

TEST_F(ViewTest, SpeedIsMappedOntoItsRange) {
  CreatureView& view = Make();
  struct Case {
    // The range ends at 3.5, so 1.75 gives 1.75 / 3.5 = 0.5. Speeds outside it are clamped: 5
    // gives 1 and -1 gives 0.
    float speed, parameter;
  } cases[] = {{1.75f, 0.5f}, {5.0f, 1.0f}, {0.0f, 0.0f}, {-1.0f, 0.0f}, {3.5f, 1.0f}};
  for (const Case& c : cases) {
    view.SetSpeed(c.speed);
    EXPECT_FLOAT_EQ(animator().GetFloat("Speed"), c.parameter) << c.speed;
  }
}

TEST_F(ViewTest, AnAttackReportsEachHitAndCompletesOnceAtItsEnd) {
  CreatureView& view = Make();
  int hits = 0, completes = 0;
  view.Attack(0, [&] { ++hits; }, [&] { ++completes; });
  EXPECT_TRUE(view.isAttacking());  // entered in the same call
  EXPECT_FLOAT_EQ(animator().GetFloat("AttackType"), 0.0f);
  Run(40);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(view.isAttacking());
  // Leaving an attack with no completion stored changes nothing beyond the base flag.
  view.Attack(0, nullptr, nullptr);
  Run(40);
  // Still 1: the completion stored by the first attack was used up and isn't called again by the
  // second.
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(view.isAttacking());
}

TEST_F(ViewTest, ACastRunsItsCallbackAtTheEventAndItsCompletionWhenTheStateEnds) {
  CreatureView& view = Make();
  int casts = 0, completes = 0;
  view.Cast([&] { ++casts; }, [&] { ++completes; });
  EXPECT_EQ(animator().GetCurrentStateInfo().name(), "Cast");
  Run(10);  // the cast event is at a quarter of a second
  EXPECT_EQ(casts, 0);
  Run(10);
  EXPECT_EQ(casts, 1);
  // 20 frames are 0.33 s, past the event but not the end of the state, so a completion by now
  // would mean that the two callbacks are tied together.
  EXPECT_EQ(completes, 0);
  Run(15);
  EXPECT_EQ(casts, 1);
  EXPECT_EQ(completes, 1);
}

TEST_F(ViewTest, AnEmotionImmobilisesFromItsStartAndReportsItsEnd) {
  CreatureView& view = Make();
  std::vector<bool> states;
  int roars = 0;
  auto s = view.onEmotionState.Subscribe([&](CreatureView&, bool value) { states.push_back(value); });
  view.Emotion([&] { ++roars; });
  // Checked before a frame has run: the flag has to hold from the call itself, or the creature
  // could still move during the first frame.
  EXPECT_TRUE(view.isEmotion());
  EXPECT_TRUE(creature_->immobilize());
  Run(40);
  EXPECT_EQ(roars, 1);
  // One start and one end in that order, without repeats.
  EXPECT_EQ(states, (std::vector<bool>{true, false}));
  EXPECT_FALSE(creature_->immobilize());
}

TEST_F(ViewTest, TheLongAttackEventSwitchesItsEffect) {
  CreatureView& view = Make();
  auto* flames = creature_->node().Find("Actions/Flames")->GetComponent<CreatureParticleAttackEffect>();
  view.longAttackEffect = flames;
  // Only 1 switches the effect on; 0 stops it, and so does another value, as the 7 below shows.
  view.OnLongAttack(1);
  EXPECT_TRUE(flames->playing());
  view.OnLongAttack(0);
  EXPECT_FALSE(flames->playing());
  view.OnLongAttack(1);
  view.OnLongAttack(7);
  EXPECT_FALSE(flames->playing());
  // The long attack state sends "OnLongAttack" 1 at its start.
  int hits = 0;
  view.LongAttack(0, true, [&] { ++hits; });
  Run(70);
  // The effect was stopped by the 7 above, so it can only be playing because the animation state
  // sent its own event.
  EXPECT_TRUE(flames->playing());
  EXPECT_GE(hits, 2);  // one strike at every loop's hit event
}

TEST_F(ViewTest, VisibilitySwitchesEveryRendererOfTheBody) {
  CreatureView& view = Make();
  // Looks at the renderer itself as well as at the view's flag, since the flag alone could change
  // while the body stays on screen.
  auto* body = creature_->node().Find("Model")->GetComponent<MeshRenderer>();
  view.SetVisible(false);
  EXPECT_FALSE(body->enabled());
  EXPECT_FALSE(view.visible());
  view.SetVisible(true);
  EXPECT_TRUE(body->enabled());
}

TEST_F(ViewTest, TheHealthBarSitsAtItsOffsetAndFacesTheCamera) {
  Node* cameraNode = runtime().scene().CreateNode("Camera");
  cameraNode->AddComponent<CameraComponent>();
  cameraNode->SetPosition({0, 10, -10});
  cameraNode->LookAt({0, 0, 0});
  Make(R"("config": "TestBeast", "healthBarPrefab": "TestHealthBar", "healthBarOffset": {"x": 0, "y": 3, "z": 0})");
  CreatureHealthBar* bar = creature_->healthBar();
  ASSERT_NE(bar, nullptr);
  // Turns the body by about 74 degrees. The bar must not turn with it, and its offset lies on the
  // axis of rotation, so its place stays the same.
  creature_->node().SetRotation(glm::angleAxis(1.3f, glm::vec3(0, 1, 0)));
  // The bar gets one frame to take up its place and direction after the turn.
  Run(1);
  EXPECT_NEAR(glm::distance(bar->position(), creature_->position() + glm::vec3(0, 3, 0)), 0.0f, 1e-4f);
  const glm::vec3 facing = bar->view->forward();
  // The bar faces against the camera's viewing direction, within half a degree, and not towards
  // the camera's position.
  EXPECT_NEAR(creature_math::Angle(facing, -cameraNode->forward()), 0.0f, 0.5f);
}

}  // namespace
}  // namespace lf
