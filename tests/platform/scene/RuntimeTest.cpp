/*
 * Pins down the life of nodes and components: hook order, activation, deferred destruction, fixed
 * steps, templates, scene loads and transforms. Probe components write "tag.Hook" lines through
 * the global journal, which the RuntimeTest fixture points at its own list. Tests build nodes by
 * hand or from JSON, step the runtime and compare that list with the expected order. Destroyed
 * nodes and requested scene loads are settled at the end of a frame, so many checks come after
 * Frame or EndOfFrame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/RuntimeTestFixture.h"

namespace lf {
namespace {

// Doesn't own the list. It is null outside a RuntimeTest, and probes then record nothing.
std::vector<std::string>* journal = nullptr;

// A component that records its hooks in the journal. The tag tells several probes apart in one
// list, and the two counters let a test check steps without reading the list.
class Probe : public Component {
 public:
  std::string tag = "probe";
  int value = 0;
  Node* target = nullptr;
  bool destroySelfOnUpdate = false;
  int updates = 0;
  int fixedUpdates = 0;

  // The present values are passed as defaults, so a field left out of the JSON keeps what the
  // probe already had.
  void Configure(const ComponentConfig& config) override {
    tag = config.fields().String("tag", tag);
    value = config.fields().Int("value", value);
    // The node arrives through a callback. A path may name a node deeper in the same template, as
    // "Flame/Spark" does below, and a path that leads nowhere is reported as an error.
    config.NodeReference("target", [this](Node* node) { target = node; });
  }

 protected:
  void Note(const std::string& what) {
    if (journal) journal->push_back(tag + "." + what);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update(float) override {
    ++updates;
    Note("Update");
    // Destroys the node in the middle of its own Update, which works because removal waits until
    // the end of the frame.
    if (destroySelfOnUpdate) node().Destroy();
  }
  void FixedUpdate(float) override {
    ++fixedUpdates;
    Note("FixedUpdate");
  }
  void LateUpdate(float) override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

class RuntimeTest : public ::testing::Test, public test::RuntimeFixture {
 protected:
  RuntimeTest() {
    journal = &calls;
    registry_.Register<Probe>("Probe");
  }
  // The runtime sits in a base class and outlives calls. Clearing the pointer first keeps probes
  // destroyed during teardown from writing into a list that is gone.
  ~RuntimeTest() override { journal = nullptr; }
  std::vector<std::string> calls;
};

TEST_F(RuntimeTest, HooksRunInLifecycleOrderAndDestroyIsDeferred) {
  // A node destroyed in its Update gets no LateUpdate; it is gone when the frame ends.
  Node* node = runtime().scene().CreateNode("a");
  Probe* probe = node->AddComponent<Probe>();
  probe->destroySelfOnUpdate = true;
  runtime().Frame(0.02f);
  // A frame of 0.02 is exactly one fixed step, so FixedUpdate appears once, ahead of Update.
  // LateUpdate is missing because the node was already marked for destruction.
  EXPECT_EQ(calls, (std::vector<std::string>{"probe.Awake", "probe.OnEnable", "probe.Start", "probe.FixedUpdate",
                                             "probe.Update", "probe.OnDisable", "probe.OnDestroy"}));
  EXPECT_EQ(runtime().scene().nodeCount(), 0u);
}

TEST_F(RuntimeTest, WeakHandleEndsWhenTheObjectIsGone) {
  Node* node = runtime().scene().CreateNode("a");
  Weak<Node> weakNode(node);
  Weak<Probe> weakProbe(node->AddComponent<Probe>());
  node->Destroy();
  EXPECT_TRUE(weakNode);  // still there until the frame ends
  runtime().Frame(0.016f);
  EXPECT_FALSE(weakNode);
  // The handle to the component ends together with its node, though only the node was destroyed.
  EXPECT_EQ(weakProbe.Get(), nullptr);
}

TEST_F(RuntimeTest, PhysicsStepsFollowScaledTimeAndPauseStopsThem) {
  Probe* probe = runtime().scene().CreateNode("a")->AddComponent<Probe>();
  // With a step of 0.02, a frame of 0.05 holds 2 steps (0.04) and leaves 0.01.
  runtime().Frame(0.05f);  // two steps, 0.01 carried over
  EXPECT_EQ(probe->fixedUpdates, 2);
  runtime().Frame(0.01f);  // the carried 0.01 completes a third
  EXPECT_EQ(probe->fixedUpdates, 3);

  runtime().SetTimeScale(0.0f);
  for (int i = 0; i < 10; ++i) runtime().Frame(0.05f);
  // At normal speed these ten frames add up to 0.5, or 25 steps; at scale 0 there must be none.
  EXPECT_EQ(probe->fixedUpdates, 3);
  EXPECT_EQ(runtime().time().deltaTime, 0.0f);
  EXPECT_FLOAT_EQ(runtime().time().unscaledDeltaTime, 0.05f);
  // Two frames before the pause and ten during it make 12.
  EXPECT_EQ(probe->updates, 12);  // frames still run, with zero scaled time

  runtime().SetTimeScale(1.0f);
  runtime().Frame(1.0f);  // a stall is capped: at most a catch-up of a few steps
  // Uncapped, a frame of 1.0 would need 50 steps of 0.02; the limit applies to the steps added on
  // top of the 3 already taken.
  EXPECT_LE(probe->fixedUpdates, 3 + Runtime::MAX_FIXED_STEPS);
}

TEST_F(RuntimeTest, InactiveNodesWakeWhenActivated) {
  Node* parent = runtime().scene().CreateNode("parent");
  parent->SetActive(false);
  Node* child = runtime().scene().CreateNode("child", parent);
  Probe* probe = child->AddComponent<Probe>();
  runtime().Frame(0.016f);
  // Awake is held back as well, not just the updates, because the child is inactive through its
  // parent.
  EXPECT_TRUE(calls.empty());
  parent->SetActive(true);
  runtime().Frame(0.016f);
  EXPECT_EQ(calls.front(), "probe.Awake");
  EXPECT_EQ(probe->updates, 1);
  calls.clear();
  parent->SetActive(false);
  probe->SetEnabled(false);  // already off through the parent: no second OnDisable
  // One line in all: switching off the parent already sent OnDisable to the child's probe.
  EXPECT_EQ(calls, (std::vector<std::string>{"probe.OnDisable"}));
}

TEST_F(RuntimeTest, ActivityChangedDuringABuildReachesAwakeComponentsAtItsEnd) {
  Node* parent = runtime().scene().CreateNode("parent");
  Node* child = runtime().scene().CreateNode("child", parent);
  Probe* probe = child->AddComponent<Probe>();
  runtime().Frame(0.016f);
  ASSERT_EQ(probe->updates, 1);
  calls.clear();

  // A template's Awake may switch off a node that already runs; the node follows at the end of the build.
  runtime().scene().BeginBuild();
  parent->SetActive(false);
  // Between BeginBuild and EndBuild a change of activity is stored but no hook runs, so components
  // don't react to a tree that is half built.
  EXPECT_TRUE(calls.empty());
  runtime().scene().EndBuild();
  EXPECT_EQ(calls, (std::vector<std::string>{"probe.OnDisable"}));
  runtime().Frame(0.016f);
  EXPECT_EQ(probe->updates, 1);  // no hooks while inactive

  runtime().scene().BeginBuild();
  parent->SetActive(true);
  runtime().scene().EndBuild();
  // The probe has been awake since the first frame, so switching it back on ends with OnEnable and
  // the next frame updates it again.
  EXPECT_EQ(calls.back(), "probe.OnEnable");
  runtime().Frame(0.016f);
  EXPECT_EQ(probe->updates, 2);
}

TEST_F(RuntimeTest, SubscriptionsOfAComponentEndWithIt) {
  Event<int> event;
  int received = 0;
  class Listener : public Component {
   public:
    void Listen(Event<int>& e, int& counter) {
      // Track ties the subscription to the component. Without it the handler would stay in the
      // event after the component is gone.
      Track(e.Subscribe([&counter](int v) { counter += v; }));
    }
  };
  Node* node = runtime().scene().CreateNode("listener");
  node->AddComponent<Listener>()->Listen(event, received);
  event.Raise(1);
  node->Destroy();
  // EndOfFrame alone carries out the destruction, with no update in between. The second Raise must
  // then find no handler, leaving the sum at 1 instead of 11.
  runtime().EndOfFrame();
  event.Raise(10);
  EXPECT_EQ(received, 1);
  EXPECT_TRUE(event.empty());
}

TEST_F(RuntimeTest, TemplateCopyCarriesTheTemplateNameAndItsConfiguration) {
  // The "name" in the file is there to be ignored: the copy is called Torch after its template.
  // The target path is relative to the probe's own node.
  WriteContent("templates/Torch.json", R"({
    "name": "Whatever", "components": [{"type": "Probe", "tag": "torch", "value": 3, "target": "Flame/Spark"}],
    "children": [{"name": "Flame", "position": {"x": 0, "y": 1, "z": 0},
                  "children": [{"name": "Spark", "components": [{"type": "Probe", "tag": "spark"}]}]}]})");
  Node* torch = runtime().Instantiate("Torch", {2, 0, 0});
  ASSERT_NE(torch, nullptr);
  EXPECT_EQ(torch->name(), "Torch");
  Probe* probe = torch->GetComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->value, 3);
  ASSERT_NE(probe->target, nullptr);
  EXPECT_EQ(probe->target->name(), "Spark");
  // The copy stands at (2, 0, 0), Flame adds (0, 1, 0) and Spark adds nothing.
  EXPECT_EQ(probe->target->position(), glm::vec3(2, 1, 0));
  // Awake runs after the whole tree is configured, parents first.
  EXPECT_EQ(calls, (std::vector<std::string>{"torch.Awake", "torch.OnEnable", "spark.Awake", "spark.OnEnable"}));
}

TEST_F(RuntimeTest, BrokenTemplatesAreReportedWithFileAndField) {
  // Three faults at once: an unknown type, a reference that leads nowhere, and a child that uses
  // the template itself. The last would recurse forever without the depth limit, whose message is
  // looked for below.
  WriteContent("templates/Bad.json", R"({"components": [{"type": "Nope"}, {"type": "Probe", "target": "Missing"}],
                                        "children": [{"template": "Bad"}]})");
  LogCapture log;
  Node* node = runtime().Instantiate("Bad");
  ASSERT_NE(node, nullptr);  // built as far as it is valid
  std::vector<std::string> lines;
  for (const auto& line : log.lines()) lines.push_back(line.text);
  EXPECT_TRUE(log.Contains("templates/Bad.json.components[0].type: unknown component type \"Nope\""));
  EXPECT_TRUE(log.Contains("templates/Bad.json.components[1].target: no node at path \"Missing\""));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("nested too deep") != std::string::npos; }));
  // A template that doesn't exist gives null, unlike a faulty one, which still gives a node.
  EXPECT_EQ(runtime().Instantiate("Absent"), nullptr);
}

TEST_F(RuntimeTest, SceneLoadHappensAtTheEndOfTheFrameAndPersistentObjectsSurvive) {
  WriteContent("scenes/First.json", R"({"objects": [{"name": "keep", "components": [{"type": "Probe", "tag": "keep"}]},
                                                    {"name": "drop", "components": [{"type": "Probe", "tag": "drop"}]}]})");
  WriteContent("scenes/Second.json", R"({"driver": {"type": "Probe", "tag": "driver"}})");
  ASSERT_TRUE(runtime().LoadSceneNow("First"));
  // Moves the node to the persistent scene, so the coming load doesn't destroy it.
  runtime().DontDestroyOnLoad(*runtime().scene().FindNode("keep"));
  runtime().Frame(0.016f);
  calls.clear();

  runtime().LoadScene("Second");
  // LoadScene just records the request; the old scene stays active until the frame ends.
  EXPECT_EQ(runtime().activeSceneName(), "First");
  runtime().EndOfFrame();
  EXPECT_EQ(runtime().activeSceneName(), "Second");
  // The old scene is torn down completely before the new one wakes. No "keep" line appears, as
  // that probe neither stops nor wakes again.
  EXPECT_EQ(calls, (std::vector<std::string>{"drop.OnDisable", "drop.OnDestroy", "driver.Awake", "driver.OnEnable"}));
  EXPECT_NE(runtime().persistentScene().FindNode("keep"), nullptr);
  EXPECT_NE(runtime().FindComponent<Probe>(), nullptr);
  // The driver has no name in the file, so its node is found under the name of its component type.
  EXPECT_EQ(runtime().scene().FindNode("Probe")->GetComponent<Probe>()->tag, "driver");
}

TEST_F(RuntimeTest, MissingSceneKeepsTheCurrentOneWithOneErrorLine) {
  WriteContent("scenes/First.json", R"({"objects": [{"name": "a"}]})");
  ASSERT_TRUE(runtime().LoadSceneNow("First"));
  LogCapture log;
  EXPECT_FALSE(runtime().LoadSceneNow("Nowhere"));
  // The file is looked up before the old scene is given up, so a failed load leaves it in place.
  EXPECT_EQ(runtime().activeSceneName(), "First");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, "Can't load scene \"Nowhere\": scenes/Nowhere: file not found");
}

TEST_F(RuntimeTest, NodeTransformsComposeThroughParents) {
  Node* parent = runtime().scene().CreateNode("parent");
  parent->SetLocalPosition({10, 0, 0});
  // A turn of 90 degrees about y takes +z to +x, so the child's offset of (0, 0, 1) ends up at
  // (10, 0, 0) + (1, 0, 0).
  parent->Rotate({0, 90, 0});
  Node* child = runtime().scene().CreateNode("child", parent);
  child->SetLocalPosition({0, 0, 1});  // one step along the parent's forward, which is world +x
  glm::vec3 p = child->position();
  EXPECT_NEAR(p.x, 11.0f, 1e-5f);
  EXPECT_NEAR(p.z, 0.0f, 1e-5f);
  child->SetParent(nullptr);  // world placement kept
  EXPECT_NEAR(child->position().x, 11.0f, 1e-5f);
  // The child stands at (11, 0, 0), so this target lies straight along +z and the next one, (20,
  // 0, 0), along +x.
  child->LookAt({11, 0, 5});
  EXPECT_NEAR(glm::length(child->forward() - glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
  child->LookAt({20, 0, 0});
  EXPECT_NEAR(glm::length(child->forward() - glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(child->right() - glm::vec3(0, 0, -1)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace lf

namespace lf {
namespace {

// Kept apart from RuntimeTest because these templates hold no components: no Probe has to be
// registered and nothing is journalled.
class TemplateNestingTest : public ::testing::Test, public test::RuntimeFixture {};

TEST_F(TemplateNestingTest, AnInstanceOfATemplateIsFilledByItAndPlacedByTheInstance) {
  // The position of 9, 9, 9 is there to lose: it would show up in the sums below if the template's
  // own placement were used or added.
  WriteContent("templates/Pillar.json", R"({"position": {"x": 9, "y": 9, "z": 9}, "children": [{"name": "Cap"}]})");
  WriteContent("templates/Hall.json", R"({"children": [{"template": "Pillar", "name": "Left", "position": {"x": -2, "y": 0, "z": 0}},
                                                     {"template": "Pillar", "position": {"x": 2, "y": 0, "z": 0}}]})");
  WriteContent("scenes/Nested.json", R"({"objects": [{"template": "Hall", "name": "Room", "position": {"x": 0, "y": 0, "z": 5}}]})");
  ASSERT_TRUE(runtime().LoadSceneNow("Nested"));
  EXPECT_EQ(runtime().scene().Roots().size(), 1u);
  Node* room = runtime().scene().FindNode("Room");
  ASSERT_NE(room, nullptr);
  ASSERT_NE(room->Find("Left/Cap"), nullptr);
  // The second instance gives no name, so it takes that of its template, Pillar.
  ASSERT_NE(room->Find("Pillar/Cap"), nullptr);
  // Room stands at (0, 0, 5) and the instance at (-2, 0, 0) within it, which adds up to (-2, 0,
  // 5).
  EXPECT_EQ(room->Find("Left")->position(), glm::vec3(-2, 0, 5));  // the instance's placement wins
  EXPECT_EQ(room->Find("Pillar")->position(), glm::vec3(2, 0, 5));
}

}  // namespace
}  // namespace lf
