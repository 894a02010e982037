// The teleport flash: its two callbacks at their delays, the pool, and a starter that is gone
// before the flash ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scenes/SceneResources.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/scene/RuntimeTestFixture.h"
#include "presentation/fx/FxComponents.h"
#include "presentation/fx/TeleportEffect.h"

namespace lf {
namespace {

// Steps a teleport flash in frames of 0.05 s and checks when its two callbacks run, how bright its
// light is and when it returns to the pool. The fixture writes a template that opens after 0.1 s
// and teleports 0.5 s after the opening, so a whole flash takes 0.6 s, or 12 frames. Take hands
// out a copy from the pool and Init then gives it its callbacks. They capture locals of the test
// by reference, so those must outlive the frames that follow.
constexpr float FRAME = 0.05f;
const glm::quat IDENTITY(1, 0, 0, 0);

class TeleportEffectTest : public ::testing::Test, protected test::RuntimeFixture {
 protected:
  TeleportEffectTest() {
    RegisterRenderComponents(registry_);
    RegisterFxComponents(registry_);
    WriteContent("templates/Flash.json", R"({"name": "Flash",
      "components": [{"type": "TeleportEffect", "openDelay": 0.1, "teleportDelay": 0.5, "flashLight": "Light",
                      "flashIntensity": 4}],
      "children": [{"name": "Light", "components": [{"type": "Light", "intensity": 0}]}]})");
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime().Frame(FRAME);
  }
  TeleportEffect* Take() { return Effect::Instantiate<TeleportEffect>(runtime(), "Flash", {0, 0, 0}, IDENTITY); }
};

TEST_F(TeleportEffectTest, OpensAfterItsDelayTeleportsLaterAndGoesBackToThePool) {
  TeleportEffect* flash = Take();
  ASSERT_NE(flash, nullptr);
  std::vector<std::string> calls;
  std::vector<float> at;
  flash->Init([&] { calls.push_back("open"); at.push_back(flash->elapsed()); },
              [&] { calls.push_back("teleport"); at.push_back(flash->elapsed()); });
  auto* light = flash->node().Find("Light")->GetComponent<LightComponent>();
  Frames(1);
  EXPECT_TRUE(calls.empty());
  EXPECT_GT(light->intensity, 0.0f) << "the flash rises towards the opening";
  Frames(1);
  ASSERT_EQ(calls, std::vector<std::string>{"open"});
  EXPECT_NEAR(at[0], 0.1f, 1e-4f);
  EXPECT_NEAR(light->intensity, 4.0f, 1e-3f) << "brightest at the opening";
  // Frames 3 to 11 bring the flash to 0.55 s. The teleport delay counts from the opening, not from
  // the start, so 0.5 s in total is not enough; the twelfth frame reaches 0.1 + 0.5 = 0.6 s.
  Frames(9);
  EXPECT_EQ(calls.size(), 1u) << "0.55 s in: not yet";
  EXPECT_TRUE(flash->node().activeSelf());
  Frames(1);
  ASSERT_EQ(calls, (std::vector<std::string>{"open", "teleport"}));
  EXPECT_NEAR(at[1], 0.6f, 1e-4f);
  EXPECT_FALSE(flash->node().activeSelf()) << "removed right after the teleport";
  EXPECT_EQ(runtime().FindComponent<SceneResources>()->IdleCount("Flash"), 1u);
  Frames(20);
  EXPECT_EQ(calls.size(), 2u) << "each callback once";
}

TEST_F(TeleportEffectTest, AStarterGoneBeforeTheTeleportIsNotCalledAndTheFlashStillEnds) {
  Node* caster = runtime().scene().CreateNode("Caster");
  TeleportEffect* flash = Take();
  int opened = 0;
  int teleported = 0;
  // The third argument is the node the callbacks depend on: once it is destroyed they are skipped,
  // while the flash's own timing goes on.
  flash->Init([&] { ++opened; }, [&] { ++teleported; }, caster);
  Frames(3);
  EXPECT_EQ(opened, 1);
  caster->Destroy();
  // 15 frames in all make 0.75 s, past the teleport at 0.6 s, so the missing call is not just a
  // late one.
  Frames(12);
  EXPECT_EQ(teleported, 0);
  EXPECT_FALSE(flash->node().activeSelf());
  EXPECT_EQ(runtime().FindComponent<SceneResources>()->IdleCount("Flash"), 1u);
}

TEST_F(TeleportEffectTest, ACopyFromThePoolStartsAfreshWithoutTheOldCallbacks) {
  TeleportEffect* first = Take();
  int oldCalls = 0;
  first->Init([&] { ++oldCalls; }, [&] { ++oldCalls; });
  Frames(1);
  // At 0.05 s neither callback has run, so both are still waiting when the copy goes back. Unless
  // they are dropped, the next user's flash would call them.
  first->Remove();  // put away early, before its opening
  TeleportEffect* again = Take();
  ASSERT_EQ(again, first) << "the same copy, reused";
  EXPECT_FLOAT_EQ(again->elapsed(), 0.0f);
  Frames(15);
  EXPECT_EQ(oldCalls, 0);
  EXPECT_FALSE(again->node().activeSelf()) << "without Init it still ends by itself";
}

}  // namespace
}  // namespace lf
