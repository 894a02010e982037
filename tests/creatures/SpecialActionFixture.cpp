/*
 * Writes small creature and projectile templates as JSON into the test's content directory, then
 * steps a single creature action by hand. The constructor prepares what the tests share: the
 * recording area effect, the prefabs, a minion and an animator with one more transition.
 * WriteActor pastes its arguments into the template text, so they must be JSON fragments that fit
 * their place. Perform starts an action and must come before Drive, which updates an action only
 * while it is in process.
 */
#include "creatures/SpecialActionFixture.h"

#include <fstream>

#include "platform/json/Json.h"

namespace lf::test {
namespace {

constexpr const char* QUIET_BEHAVIOUR = R"({"type": "CreatureDefaultBehaviour", "aggroRange": 0, "concussion": 0,
    "idleActions": ["Actions/Idle"], "aggroActions": ["Actions/Idle"], "cooldown": {"min": 100, "max": 100}})";
// The actor's behaviour lists the action under test too (so that releasing the creature releases
// its bindings, and an aggro makes it the current action), but never chooses it by itself.
constexpr const char* ACTOR_BEHAVIOUR = R"({"type": "CreatureDefaultBehaviour", "aggroRange": 0, "concussion": 0,
    "idleActions": ["Actions/Idle"], "aggroActions": ["Actions/Act"], "cooldown": {"min": 100, "max": 100}})";
constexpr const char* IDLE_ACTION = R"({"name": "Idle", "components": [{"type": "CreatureIdleAction", "time": {"min": 100, "max": 100}}]})";

}  // namespace

SpecialActionTest::SpecialActionTest() {
  registry_.Register<TestArea>("TestArea");
  // The list is static, so without this an area recorded by an earlier test would still be in it.
  TestArea::made.clear();
  Write("templates/TestArea.json", R"({"name": "TestArea", "components": [{"type": "TestArea"}]})");
  Write("templates/TestBomb.json", R"({"name": "TestBomb", "components": [{"type": "Grenade", "heightRate": 0.3, "speed": 10}]})");
  Write("templates/TestSoul.json", R"({"name": "TestSoul", "components": [{"type": "Missile", "speed": 8, "angularSpeed": 720,
      "collideRadius": 0.6, "routesCount": 1}]})");
  WriteCreature("TestMinion", QUIET_BEHAVIOUR, IDLE_ACTION, R"("config": "TestPauper")");
  // The tests' creature animator, where a blow also breaks a cast off.
  std::ifstream in(content_.path() / "animators/TestCreature.json");
  Json animator = Json::parse(in);
  // The inner braces make "conditions" an array holding one object, {"parameter": "Hit"}.
  animator["transitions"].push_back({{"from", "Cast"}, {"to", "Hit"}, {"conditions", Json::array({{{"parameter", "Hit"}}})}});
  Write("animators/TestSpecial.json", animator.dump());
}

void SpecialActionTest::WriteActor(const std::string& name, const std::string& type, const std::string& fields,
                                   const std::string& view, bool effects, const std::string& controller) {
  // The fields follow a comma, so they must not be empty: "time": 2 gives {"type": "...", "time":
  // 2}.
  const std::string actions = std::string(IDLE_ACTION) + R"(, {"name": "Act", "components": [{"type": ")" + type +
                              "\", " + fields + "}]}";
  Write("templates/" + name + ".json", R"({"name": ")" + name + R"(", "layer": 11, "components": [
      {"type": "NavAgent", "radius": 0.4, "height": 1.6, "speed": 2, "acceleration": 20},
      {"type": "AgentMovement", "angularSpeed": 360},
      {"type": "Animator", "controller": "animators/TestSpecial"},
      {"type": "CapsuleCollider", "center": {"x": 0, "y": 0.8, "z": 0}, "radius": 0.4, "height": 1.6},
      )" + std::string(effects ? R"({"type": "StatusEffectsController"},)" : "") + view + ",\n" + ACTOR_BEHAVIOUR + R"(,
      {"type": "CreatureController", )" + controller + R"(}],
    "children": [
      {"name": "Model", "components": [{"type": "MeshRenderer", "mesh": "box"}]},
      {"name": "Extra", "components": [{"type": "MeshRenderer", "mesh": "sphere"}]},
      {"name": "FirePoint", "position": {"x": 0, "y": 1, "z": 0.5}},
      {"name": "Actions", "children": [)" + actions + R"(]}]})");
}

void SpecialActionTest::Perform(CreatureAction& action) {
  // Reset before the call, because an action may complete inside Perform and that completion has
  // to count.
  completions_ = 0;
  action.Perform([this] { ++completions_; });
}

void SpecialActionTest::Drive(CreatureAction& action, int frames) {
  for (int i = 0; i < frames; ++i) {
    // The check is repeated each frame: once the action completes its updates stop, while Run
    // still lets cooldowns and projectiles go on.
    if (action.inProcess()) action.UpdateBehaviour(FRAME);
    Run(1);
  }
}

}  // namespace lf::test
