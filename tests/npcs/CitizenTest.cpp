// Citizens: choosing actions by weight, idling when none is ready, talking (and going back to the
// walk when no talk opens, standing still while it serves the hero), walking between points, and
// the pooled bubble.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/scenes/SceneResources.h"
#include "dialogs/DefaultDialogController.h"
#include "level/rooms/Location.h"
#include "loot/world/Item.h"
#include "npcs/CitizenController.h"
#include "npcs/CitizenDefaultBehaviour.h"
#include "npcs/NpcRelocationAction.h"
#include "platform/scene/Scene.h"
#include "support/GameTestRuntime.h"

namespace lf {
namespace {

// An action that only notes that it ran; ready unless rested.
class NoteAction : public NpcAction {
 public:
  int performed = 0;
  void Rest(float seconds) { timer_ = seconds; }

 protected:
  void OnPerform() override { ++performed; }
};

// A place that keeps its elements and hero.
class TestLocation : public Location {
 public:
  std::vector<InteractableElement*> elements;
  void AddElement(InteractableElement& element) override { elements.push_back(&element); }
  Node* GetHero() const override { return hero_.Get(); }
};

// The hero's side of a talk: the conversation starts at once, as the player's screens would start it.
class Listener : public Component, public ItemPicker {
 public:
  bool PickUp(PickupItem&, std::function<void()>) override { return false; }
  void PickUp(std::function<void()>) override {}
  void SayTag(std::string_view) override {}
  void Dialog(Node& speaker) override {
    if (auto* dialog = speaker.GetComponent<DialogController>()) dialog->InitDialog(node());
  }
};

struct CitizenFixture {
  CitizenFixture() {
    location = game.scene().CreateNode("Place")->AddComponent<TestLocation>();
    Node* node = game.scene().CreateNode("Citizen");
    first = node->AddComponent<NoteAction>();
    second = node->AddComponent<NoteAction>();
    second->weight = 3.0f;
    behaviour = node->AddComponent<CitizenDefaultBehaviour>();
    behaviour->cooldown = {1.0f, 2.0f};
    dialog = node->AddComponent<DefaultDialogController>();
    citizen = node->AddComponent<CitizenController>();
    hero = game.scene().CreateNode("Hero");
    hero->SetPosition({2.0f, 0.0f, 0.0f});
    hero->AddComponent<Listener>();
    game.Run(1);
    citizen->Init(*location);
  }

  test::GameTestRuntime game;
  TestLocation* location = nullptr;
  NoteAction* first = nullptr;
  NoteAction* second = nullptr;
  CitizenDefaultBehaviour* behaviour = nullptr;
  DefaultDialogController* dialog = nullptr;
  CitizenController* citizen = nullptr;
  Node* hero = nullptr;
};

TEST(Citizen, ReadyActionsAreChosenByWeightAndARestingOneNever) {
  CitizenFixture f;
  for (int i = 0; i < 400; ++i) {
    f.behaviour->RamdomizeAction();
    f.behaviour->action()->Release();
  }
  // Weights 1 and 3: the second about three times in four (seeded, so the same every run).
  EXPECT_GT(f.second->performed, 260);
  EXPECT_LT(f.second->performed, 340);
  EXPECT_EQ(f.first->performed + f.second->performed, 400);

  f.second->Rest(100.0f);
  const int before = f.first->performed;
  for (int i = 0; i < 20; ++i) {
    f.behaviour->RamdomizeAction();
    ASSERT_EQ(f.behaviour->action(), f.first);
    f.first->Release();
  }
  EXPECT_EQ(f.first->performed, before + 20);

  // None ready: no action, and a fresh idle time from the cooldown.
  f.first->Rest(100.0f);
  f.behaviour->RamdomizeAction();
  EXPECT_EQ(f.behaviour->action(), nullptr);
  EXPECT_GE(f.behaviour->timer(), 1.0f);
  EXPECT_LE(f.behaviour->timer(), 2.0f);
}

TEST(Citizen, TalkingStopsTheActionTurnsToTheHeroAndBackAndIdlesAgain) {
  CitizenFixture f;
  DefaultDialogConfig config;
  config.id = "npc.test";
  config.topics = {{{"hello", "bye"}}};
  f.dialog->config = &config;
  ASSERT_EQ(f.location->elements.size(), 1u);
  EXPECT_TRUE(f.citizen->interactable());
  const glm::vec3 facing = f.citizen->forward();
  f.behaviour->RamdomizeAction();
  NpcAction* running = f.behaviour->action();
  ASSERT_NE(running, nullptr);

  f.citizen->Interact(*f.hero);
  EXPECT_FALSE(running->inProcess());
  EXPECT_EQ(f.behaviour->timer(), 0.0f) << "no idling while the talk is open";
  EXPECT_GT(glm::dot(f.citizen->forward(), glm::vec3(1, 0, 0)), 0.99f) << "turned to the hero";
  EXPECT_EQ(f.dialog->GetDialog().text, "hello");
  EXPECT_EQ(f.dialog->GetDialog().text, "bye");
  EXPECT_TRUE(f.dialog->GetDialog().compelted());
  EXPECT_GT(glm::dot(f.citizen->forward(), facing), 0.99f) << "turned back";
  EXPECT_GT(f.behaviour->timer(), 0.0f);
}

TEST(Citizen, ACitizenWithNothingToSayGoesBackToItsWalk) {
  CitizenFixture f;  // its dialog has no topics
  f.behaviour->RamdomizeAction();
  f.citizen->Interact(*f.hero);
  EXPECT_FALSE(f.dialog->talking());
  EXPECT_GT(f.behaviour->timer(), 0.0f) << "not left standing frozen";
  f.game.Run(200);
  EXPECT_GT(f.first->performed + f.second->performed, 1) << "the idle cycle goes on";
}

// A citizen who serves the hero (the trader behind the trade screen) is held from the talk on: the
// end of the talk, or a talk that never opens, does not send it off; Resume does.
TEST(Citizen, AHeldCitizenStandsFacingTheHeroPastTheTalkUntilResumed) {
  for (const bool talks : {true, false}) {
    SCOPED_TRACE(talks ? "after a talk" : "with nothing to say");
    CitizenFixture f;
    DefaultDialogConfig config;
    config.id = "npc.test";
    config.topics = {{{"hello"}}};
    if (talks) f.dialog->config = &config;
    const glm::vec3 facing = f.citizen->forward();
    f.behaviour->RamdomizeAction();
    const int performed = f.first->performed + f.second->performed;

    f.behaviour->Hold(*f.hero);
    f.citizen->Interact(*f.hero);
    if (talks) {
      EXPECT_EQ(f.dialog->GetDialog().text, "hello");
      EXPECT_TRUE(f.dialog->GetDialog().compelted());
    }
    f.game.Run(200);  // longer than any idle time
    EXPECT_TRUE(f.behaviour->held());
    EXPECT_EQ(f.behaviour->timer(), 0.0f);
    EXPECT_EQ(f.behaviour->action(), nullptr);
    EXPECT_EQ(f.first->performed + f.second->performed, performed) << "set off while held";
    EXPECT_GT(glm::dot(f.citizen->forward(), glm::vec3(1, 0, 0)), 0.99f) << "faces the hero";

    f.behaviour->Resume();
    EXPECT_FALSE(f.behaviour->held());
    EXPECT_GT(glm::dot(f.citizen->forward(), facing), 0.99f) << "turned back the way it faced before the talk";
    EXPECT_GT(f.behaviour->timer(), 0.0f);
    f.game.Run(200);
    EXPECT_GT(f.first->performed + f.second->performed, performed) << "the idle cycle goes on";
  }
}

TEST(Citizen, AHiddenCitizenCannotBeTalkedTo) {
  CitizenFixture f;
  f.citizen->Hide();
  EXPECT_FALSE(f.citizen->interactable());
  EXPECT_EQ(f.behaviour->timer(), 0.0f);
}

TEST(Citizen, TheBubbleComesFromThePoolOnceAndGoesBackToIt) {
  CitizenFixture f;
  f.citizen->messageBubblePrefab = "NpcMessageBubble";
  f.citizen->ShowMessageBubble(true);
  f.citizen->ShowMessageBubble(true);
  ASSERT_TRUE(f.citizen->messageBubbleShown());
  std::vector<Node*> bubbles;
  for (Node* child : f.citizen->node().children()) {
    if (child->name() == "NpcMessageBubble") bubbles.push_back(child);
  }
  ASSERT_EQ(bubbles.size(), 1u);
  Weak<Node> bubble(bubbles[0]);
  f.citizen->ShowMessageBubble(false);
  f.game.Run(1);
  EXPECT_FALSE(f.citizen->messageBubbleShown());
  ASSERT_NE(bubble.Get(), nullptr) << "returned to the pool, not destroyed";
  EXPECT_FALSE(bubble->IsChildOf(f.citizen->node()));
  // Shown again, the same bubble comes back.
  f.citizen->ShowMessageBubble(true);
  EXPECT_TRUE(bubble->IsChildOf(f.citizen->node()));
}

TEST(NpcRelocation, PointsAreKeptByDistanceAndNoneFoundCompletesAtOnce) {
  CitizenFixture f;
  auto* walk = f.citizen->node().AddComponent<NpcRelocationAction>();
  walk->Init(*f.citizen);
  walk->points = {{0.5f, 0, 0}, {3, 0, 0}, {0, 0, 5}, {9, 0, 0}};
  for (int i = 0; i < 30; ++i) {
    const std::optional<glm::vec3> point = walk->FindPointInRange(glm::vec3(0.0f), {3.0f, 9.0f}, -1.0f);
    ASSERT_TRUE(point.has_value());
    const float d = glm::length(*point);
    EXPECT_TRUE(d >= 3.0f && d < 9.0f) << d;  // min included, max excluded
  }
  walk->points = {{0.5f, 0, 0}};
  bool done = false;
  walk->Perform([&] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_FALSE(walk->inProcess());
  EXPECT_GE(walk->timer(), walk->cooldown.min) << "rests after arriving";
}

}  // namespace
}  // namespace lf
