/*
 * Tests the triggers that start a scenario and the stages that switch room elements. A trigger is
 * created under the room, gets its callback through Init, and then calls it when the hero stands
 * in its area, comes within its range or interacts with it; a counter in each test shows that this
 * happens once. For the position-based triggers the tests move the hero and run frames, while
 * interaction and stages are called directly. Stage tests use elements that write to a shared log,
 * so the order of the switches can be compared as a list.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "level/elements/RoomElement.h"
#include "level/rooms/Room.h"
#include "scenarios/base/RoomScenarioStage.h"
#include "scenarios/triggers/AreaScenarioTrigger.h"
#include "scenarios/triggers/InteractionScenarioTrigger.h"
#include "scenarios/triggers/TrapScenarioTrigger.h"
#include "support/GameTestRuntime.h"

namespace lf {
namespace {

// Records the values a stage gives it, in a log shared by the elements of a test.
class LoggingElement : public RoomElement {
 public:
  // Writes the node's name with + for true and - for false. The log pointer must be set before a
  // stage reaches the element, since it starts as null.
  void SetStageTrigger(bool value) override { log->push_back(node().name() + (value ? "+" : "-")); }
  std::vector<std::string>* log = nullptr;
};

class TriggerTest : public ::testing::Test {
 protected:
  TriggerTest() {
    room_ = runtime_.scene().CreateNode("Room")->AddComponent<Room>();
    hero_ = runtime_.scene().CreateNode("Hero");
    // Starts the hero far from the triggers, which the tests place near the origin, so none fires
    // before a test moves him.
    hero_->SetPosition({50.0f, 0.0f, 50.0f});
    room_->SetHero(*hero_);
  }
  test::GameTestRuntime runtime_;
  Room* room_ = nullptr;
  Node* hero_ = nullptr;
};

TEST_F(TriggerTest, AreaFiresInsideItsRectangleWithTheUpperEdgesOpen) {
  auto* trigger = ScenarioTrigger::Create<AreaScenarioTrigger>(runtime_.scene(), {10.0f, 0.0f, 0.0f}, &room_->node());
  // The quarter turn proves that the area follows the node's rotation. Local (1.9, 0, 0.9) becomes
  // a world offset of about (0.9, 0, -1.9), which an unrotated 4 by 2 area would reject.
  trigger->node().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  trigger->area = {4.0f, 2.0f};
  int fired = 0;
  trigger->Init(*room_, [&] { ++fired; });
  struct Case {
    glm::vec3 local;
    bool inside;
  };
  // An area of 4 by 2 spans x from -2 up to but not including 2, and z from -1 up to but not
  // including 1. Height plays no part, so a point 5 above the centre is still inside.
  const Case cases[] = {{{1.9f, 0, 0.9f}, true}, {{-2.0f, 0, -1.0f}, true}, {{2.0f, 0, 0}, false},
                        {{0, 0, 1.0f}, false},   {{0, 0, -1.01f}, false},   {{0, 5.0f, 0}, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(trigger->Contains(trigger->node().TransformPoint(c.local)), c.inside)
        << "local " << c.local.x << ", " << c.local.y << ", " << c.local.z;
  }
  // The open upper edge also has to hold in the frame update, not just in Contains.
  hero_->SetPosition(trigger->node().TransformPoint({2.0f, 0, 0}));
  runtime_.Run(2);
  EXPECT_EQ(fired, 0);
  hero_->SetPosition(trigger->node().TransformPoint({1.9f, 0, 0.9f}));
  // Several frames with the hero inside show that the callback is not repeated.
  runtime_.Run(3);
  EXPECT_EQ(fired, 1) << "fires once, the first frame the hero is inside";
  EXPECT_TRUE(trigger->isTriggered());
}

// Setup takes the saved state: true restores a trap that has already gone off, false arms it. The
// two passes share their steps and differ in what they expect.
TEST_F(TriggerTest, TrapRestoredSprungStaysSilentAndShownArmedOneFiresOnceInRange) {
  for (const bool sprung : {true, false}) {
    Node* node = runtime_.scene().CreateNode("Trap", &room_->node());
    node->SetPosition({0.0f, 0.0f, 0.0f});
    Node* view = runtime_.scene().CreateNode("View", node);
    auto* trap = node->AddComponent<TrapScenarioTrigger>();
    trap->view = view;
    trap->range = 1.5f;
    int fired = 0;
    trap->Init(*room_, [&] { ++fired; });
    trap->Setup(sprung);
    // A spent trap is visible at once, while an armed one stays hidden until it goes off.
    EXPECT_EQ(view->activeSelf(), sprung);
    // With a range of 1.5, 1.6 is just outside, and 1.4 below is just inside.
    hero_->SetPosition({1.6f, 0.0f, 0.0f});
    runtime_.Run(2);
    EXPECT_EQ(fired, 0) << "out of range";
    hero_->SetPosition({1.4f, 0.0f, 0.0f});
    runtime_.Run(3);
    EXPECT_EQ(fired, sprung ? 0 : 1) << (sprung ? "a spent trap never fires" : "an armed trap fires once");
    EXPECT_TRUE(view->activeSelf()) << "shown once sprung";
    EXPECT_TRUE(trap->activated());
    // The next trap stands on the same spot, so the hero is moved away and the old trap is
    // destroyed before the next pass.
    hero_->SetPosition({50.0f, 0.0f, 50.0f});
    node->Destroy();
    runtime_.Run(1);
  }
}

TEST_F(TriggerTest, InteractionTriggerIsUsableOnlyOnceInitialisedAndOnlyOnce) {
  auto* trigger = ScenarioTrigger::Create<InteractionScenarioTrigger>(runtime_.scene(), {}, &room_->node());
  EXPECT_FALSE(trigger->interactable()) << "not initialised";
  int fired = 0;
  // The callback arrives with Init, so an interaction before that has nothing to call and must
  // simply be ignored.
  trigger->Interact(*hero_);
  EXPECT_EQ(fired, 0);
  trigger->Init(*room_, [&] { ++fired; });
  EXPECT_TRUE(trigger->interactable());
  const auto elements = room_->GetElements();
  EXPECT_NE(std::find(elements.begin(), elements.end(), trigger), elements.end()) << "joins the room's elements";
  trigger->Interact(*hero_);
  // The first use spends the trigger, so this second one must leave the count at 1.
  trigger->Interact(*hero_);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(trigger->interactable());
}

TEST_F(TriggerTest, StagesSwitchTheirElementsInOrderAndCallBackAfterTheLast) {
  std::vector<std::string> log;
  const auto make = [&](const char* name) {
    auto* element = runtime_.scene().CreateNode(name, &room_->node())->AddComponent<LoggingElement>();
    element->log = &log;
    return element;
  };
  LoggingElement* a = make("a");
  LoggingElement* b = make("b");
  const auto elements = [](std::vector<Weak<RoomElement>> list, bool value) {
    RoomScenarioStage::Elements made;
    made.elements = std::move(list);
    made.value = value;
    return made;
  };
  RoomScenarioStage::ElementsPack pack;
  // Element b is in both groups. It is switched on with a and then off by the second group, so a
  // wrong group order would change the log.
  pack.packs = {elements({a, b}, true), elements({b}, false)};
  pack.Trigger([&] { log.push_back("done"); });
  // "done" comes last because the callback runs after the final group has been switched.
  EXPECT_EQ(log, (std::vector<std::string>{"a+", "b+", "b-", "done"}));

  log.clear();
  auto* stage = runtime_.scene().CreateNode("Stage", &room_->node())->AddComponent<TriggerRoomScenarioStage>();
  stage->elements = {a};
  stage->progress = 0.5f;
  stage->value = true;
  // The mark is 0.5: 0.2 falls short, 0.5 reaches it and switches the element, and 0.9 must not
  // switch it again.
  for (const float progress : {0.2f, 0.5f, 0.9f}) stage->SetScenarioProgress(progress);
  EXPECT_EQ(log, (std::vector<std::string>{"a+"})) << "once, the first time the mark is reached";
}

}  // namespace
}  // namespace lf
