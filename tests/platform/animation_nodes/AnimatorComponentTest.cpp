/*
 * Runs the animator component inside a test runtime and checks its effect on real scene nodes.
 * Each test instantiates a template whose Animator component names a controller file, then steps
 * the runtime by frames of 1/60 s. Setting the Attack trigger starts a swing, and the tests read
 * the result from the arm's rotation, the raised events or the current state's normalised time.
 * Controllers and templates have to be in the content folder before a node is instantiated from
 * them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/animation/AnimatorController.h"
#include "platform/animation_nodes/AnimatorComponent.h"
#include "platform/log/Log.h"
#include "platform/scene/RuntimeTestFixture.h"

namespace lf {
namespace {

class AnimatorComponentTest : public ::testing::Test, public test::RuntimeFixture {
 protected:
  // The template names its controller without the .json extension. The tests look for the arm at
  // Body/ArmRight, so the nesting here has to match that path.
  AnimatorComponentTest() {
    RegisterAnimatorComponents(registry_);
    std::filesystem::copy(test::ContentDir() / "animators", content_.path() / "animators");
    WriteContent("templates/Walker.json", R"({"components": [{"type": "Animator", "controller": "animators/Sandbox"}],
        "children": [{"name": "Body", "children": [{"name": "ArmRight", "position": {"x": 0.4, "y": 1.2, "z": 0}}]}]})");
  }
};

TEST_F(AnimatorComponentTest, AnAttackSwingsTheArmAndLandsItsBlowOnTime) {
  Node* walker = runtime().Instantiate("Walker");
  ASSERT_NE(walker, nullptr);
  auto* component = walker->GetComponent<AnimatorComponent>();
  ASSERT_NE(component->animator(), nullptr);
  Node* arm = walker->Find("Body/ArmRight");
  std::vector<std::pair<std::string, double>> events;
  // The subscription is kept in a local so that the handler stays connected through the frames
  // below.
  auto subscription = component->animator()->onEvent.Subscribe([&](Animator&, const auto& event) {
    events.push_back({event.function, runtime().time().time});
  });

  component->animator()->SetTrigger("Attack");
  float lowest = 0.0f;
  // 60 frames make 1 s, longer than the 0.6 s swing, so the state is back at Idle by the end.
  for (int frame = 0; frame < 60; ++frame) {
    runtime().Frame(1.0f / 60.0f);
    lowest = std::min(lowest, glm::degrees(glm::eulerAngles(arm->localRotation()).x));
  }
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0].first, "OnAttackApply");
  EXPECT_NEAR(events[0].second, 0.2 * 0.6, 1.0 / 60.0 + 1e-6);  // 20% into a 0.6 s swing
  EXPECT_EQ(events[1].first, "OnHit");
  EXPECT_LT(lowest, -60.0f);  // the arm was raised for the blow
  EXPECT_EQ(arm->localPosition(), glm::vec3(0.4f, 1.2f, 0));  // its rest placement is kept
  EXPECT_TRUE(component->animator()->GetCurrentStateInfo().IsName("Idle"));
}

TEST_F(AnimatorComponentTest, PausedGameStopsTheAnimatorUnlessItUsesUnscaledTime) {
  Node* walker = runtime().Instantiate("Walker");
  auto* component = walker->GetComponent<AnimatorComponent>();
  component->animator()->SetTrigger("Attack");
  runtime().Frame(1.0f / 60.0f);
  runtime().SetTimeScale(0.0f);
  float before = component->animator()->GetCurrentStateInfo().normalizedTime();
  for (int i = 0; i < 10; ++i) runtime().Frame(1.0f / 60.0f);
  EXPECT_EQ(component->animator()->GetCurrentStateInfo().normalizedTime(), before);
  component->unscaledTime = true;
  // The time scale is still 0 here, so progress can come only from unscaled time.
  for (int i = 0; i < 10; ++i) runtime().Frame(1.0f / 60.0f);
  EXPECT_GT(component->animator()->GetCurrentStateInfo().normalizedTime(), before);
}

TEST_F(AnimatorComponentTest, AReplacedModelPartIsAnimatedInsteadOfTheOldOne) {
  Node* walker = runtime().Instantiate("Walker");
  auto* component = walker->GetComponent<AnimatorComponent>();
  Node* body = walker->Find("Body");
  walker->Find("Body/ArmRight")->Destroy();
  runtime().Frame(1.0f / 60.0f);
  // The new node has the old one's name and parent, so it answers to the same path. Animation must
  // reach it by that path and not through a node remembered from before.
  Node* arm = runtime().scene().CreateNode("ArmRight", body);
  arm->SetLocalPosition({0.4f, 1.2f, 0});
  component->animator()->SetTrigger("Attack");
  float lowest = 0.0f;
  for (int frame = 0; frame < 30; ++frame) {
    runtime().Frame(1.0f / 60.0f);
    lowest = std::min(lowest, glm::degrees(glm::eulerAngles(arm->localRotation()).x));
  }
  EXPECT_LT(lowest, -60.0f);
}

TEST_F(AnimatorComponentTest, AMissingControllerIsReportedNotFatal) {
  WriteContent("templates/Broken.json", R"({"components": [{"type": "Animator", "controller": "animators/Nope"}]})");
  // The capture starts before Instantiate because the missing controller is reported while the
  // node is built.
  LogCapture log;
  Node* broken = runtime().Instantiate("Broken");
  ASSERT_NE(broken, nullptr);
  EXPECT_EQ(broken->GetComponent<AnimatorComponent>()->animator(), nullptr);
  EXPECT_TRUE(log.Contains("templates/Broken.json.components[0].controller: no animator controller \"animators/Nope\""));
  runtime().Frame(1.0f / 60.0f);  // and nothing breaks afterwards
}

}  // namespace
}  // namespace lf
