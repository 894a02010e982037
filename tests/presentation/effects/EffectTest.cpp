// Pooled effects: taken from and given back to the scene's pool, reset on every use; the floating
// text's flight, scale and lifetime.
#include <gtest/gtest.h>

#include "core/scenes/SceneResources.h"
#include "platform/log/Log.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/render_nodes/WorldText.h"
#include "platform/scene/RuntimeTestFixture.h"
#include "presentation/effects/HitEffect.h"

namespace lf {
namespace {

// Writes two small templates, takes effects made from them out of the scene's pool and steps the
// runtime until they expire. An effect that ends is switched off and kept idle, and the next
// request for the same template gets that copy back with its timers and flight restarted. The
// tests therefore compare node addresses as well as state, to tell a reused copy from a new one.
constexpr float STEP = Time::FIXED_DELTA_TIME;
const glm::quat IDENTITY(1, 0, 0, 0);

class EffectTest : public ::testing::Test, protected test::RuntimeFixture {
 protected:
  EffectTest() {
    RegisterRenderComponents(registry_);
    RegisterEffectComponents(registry_);
    WriteContent("templates/Spark.json", R"({"name": "Spark", "components": [{"type": "AutoRemoveEffect", "delay": 0.1}]})");
    // The scale keys are pairs of a share of the lifetime and a factor: 0.5 at the start, 1.5 at
    // the end.
    WriteContent("templates/Number.json", R"({"name": "Number",
      "components": [{"type": "HitEffect", "time": 0.5, "velocity": {"x": 0, "y": 2, "z": 0}, "view": "Text",
                      "textView": "Text", "scaleAnimation": [[0, 0.5], [1, 1.5]]}],
      "children": [{"name": "Text", "components": [{"type": "WorldText"}]}]})");
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) runtime().Frame(STEP);
  }
};

TEST_F(EffectTest, ARemovedEffectComesBackFromThePoolActiveWithFreshTimers) {
  Effect* first = Effect::Instantiate(runtime(), "Spark", {1, 2, 3}, IDENTITY);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->node().name(), "Spark");
  Node* node = &first->node();
  // Five steps of 0.02 s only just reach the 0.1 s delay, and the effect is still active then.
  Steps(5);
  EXPECT_TRUE(node->activeSelf());
  Steps(2);  // past its 0.1 s
  EXPECT_FALSE(node->activeSelf());
  SceneResources* pool = runtime().FindComponent<SceneResources>();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->IdleCount("Spark"), 1u);

  Effect* again = Effect::Instantiate(runtime(), "Spark", {4, 5, 6}, IDENTITY);
  EXPECT_EQ(&again->node(), node);  // the same copy, reused
  EXPECT_TRUE(node->activeSelf());
  EXPECT_EQ(node->position(), glm::vec3(4, 5, 6));
  EXPECT_EQ(pool->IdleCount("Spark"), 0u);
  // Twelve steps since the first use: a timer carried over from it would have run out by now.
  Steps(5);
  EXPECT_TRUE(node->activeSelf());  // the timer started again
  Effect* second = Effect::Instantiate(runtime(), "Spark", {0, 0, 0}, IDENTITY);
  EXPECT_NE(&second->node(), node);  // none idle: a new copy
  EXPECT_EQ(second->node().name(), "Spark");
}

TEST_F(EffectTest, RemoveDetachesFromTheParent) {
  Node* parent = runtime().scene().CreateNode("Holder");
  Effect* effect = Effect::Instantiate(runtime(), "Spark", {0, 0, 0}, IDENTITY, parent);
  EXPECT_EQ(effect->node().parent(), parent);
  // Removed by hand, ahead of its delay. Without the detaching, an idle copy would stay tied to
  // its last holder.
  effect->Remove();
  EXPECT_EQ(effect->node().parent(), nullptr);
  EXPECT_FALSE(effect->node().activeSelf());
}

TEST_F(EffectTest, TheFloatingTextRisesScalesAndEndsAfterItsTime) {
  HitEffect* number = Effect::Instantiate<HitEffect>(runtime(), "Number", {0, 1, 0}, IDENTITY);
  ASSERT_NE(number, nullptr);
  number->SetText("13");
  number->SetColor({1, 0.5f, 0.25f, 1});
  number->SetSize(2.0f);
  EXPECT_EQ(number->text(), "13");
  Node* text = number->node().Find("Text");
  Steps(1);  // OnEnable already scaled the view with the size it had then; the frame scales it anew
  // After one step 0.02 / 0.5 = 0.04 of the lifetime has gone, so the scale is 2 × 0.54 = 1.08.
  // One more step would add 0.08, well outside the tolerance.
  EXPECT_NEAR(text->localScale().x, 2.0f * (0.5f + STEP / 0.5f), 0.02f);
  Steps(11);
  // Twelve steps at 2 units a second rise 0.48 above the starting height of 1.
  EXPECT_NEAR(number->position().y, 1.0f + 2.0f * 12 * STEP, 1e-3f);
  EXPECT_TRUE(number->node().activeSelf());
  Steps(14);  // 0.52 s in all
  EXPECT_FALSE(number->node().activeSelf());

  // Reused: back at the start of its flight.
  HitEffect* reused = Effect::Instantiate<HitEffect>(runtime(), "Number", {0, 1, 0}, IDENTITY);
  EXPECT_EQ(reused, number);
  Steps(1);
  EXPECT_NEAR(reused->position().y, 1.0f + 2.0f * STEP, 1e-3f);
}

TEST_F(EffectTest, AnEffectOfTheWrongTypeOrAMissingTemplateGivesNothing) {
  LogCapture log;
  // The template exists but holds no HitEffect, so a copy is made, turned down and handed to the
  // pool, where the last check finds it.
  EXPECT_EQ(Effect::Instantiate<HitEffect>(runtime(), "Spark", {0, 0, 0}, IDENTITY), nullptr);
  EXPECT_EQ(Effect::Instantiate(runtime(), "Nowhere", {0, 0, 0}, IDENTITY), nullptr);
  // One message for each failed request.
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(runtime().FindComponent<SceneResources>()->IdleCount("Spark"), 1u);  // back in the pool
}

}  // namespace
}  // namespace lf
