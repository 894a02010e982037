// Tests of reading animator controllers: the shipped content, and every kind of error naming its
// file and field.
#include "platform/animation/AnimatorControllerReader.h"

#include <fstream>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace lf {
namespace {

// Reads the shipped file from disk instead of inline text, so a content edit that renames the
// Attack state, its tag or its two events fails here. JsonErrors is passed in and filled by the
// loader, while the result itself is an empty optional on failure.
TEST(AnimatorControllerReaderTest, TheSandboxControllerLoads) {
  JsonErrors errors;
  std::optional<AnimatorController> controller =
      LoadAnimatorController(test::ContentDir() / "animators" / "Sandbox.json", errors);
  // ASSERT ends the test here on failure, since the lines below dereference the optional. The
  // streamed first error tells which field stopped the load.
  ASSERT_TRUE(controller.has_value()) << errors.First();
  EXPECT_EQ(controller->name, "Sandbox");
  std::optional<int> attack = controller->FindState("Attack");
  ASSERT_TRUE(attack.has_value());
  const AnimatorState& state = controller->states[*attack];
  EXPECT_TRUE(state.HasTag("Attack"));
  // The count is asserted before the two events are indexed, because reading past the end of the
  // vector would be undefined.
  ASSERT_EQ(state.events.size(), 2u);
  EXPECT_EQ(state.events[0].function, "OnAttackApply");
  EXPECT_EQ(state.events[1].function, "OnHit");
  EXPECT_FALSE(state.tracks.empty());
  // defaultState is an index into states, so the name has to be looked up through it.
  EXPECT_EQ(controller->states[controller->defaultState].name, "Idle");
}

// Checks that names used in the JSON text end up as indices into the controller's vectors. The
// model has two states that share one animated property, one ordinary transition and one from any
// state, so both kinds of index list are filled.
TEST(AnimatorControllerReaderTest, ReadsTheModelIntoIndices) {
  JsonErrors errors;
  std::optional<AnimatorController> controller = ParseAnimatorController(R"({
    "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Level", "type": "int", "default": 3}],
    "states": [
      {"name": "A", "duration": 1, "events": [{"time": 0.7, "function": "Late"}, {"time": 0.2, "function": "Early", "argument": 4}],
       "tracks": [{"node": "Arm", "property": "rotation", "x": [[0, 0], [1, 90]]}]},
      {"name": "B", "duration": 2, "loop": true,
       "tracks": [{"node": "Arm", "property": "rotation", "z": 5}, {"node": "Arm", "property": "scale", "y": 2}]}
    ],
    "defaultState": "B",
    "transitions": [
      {"from": "A", "to": "B", "conditions": [{"parameter": "Level", "notEquals": 2}], "exitTime": 0.5, "duration": 0.25},
      {"from": "*", "to": "A", "conditions": [{"parameter": "Go"}], "canTransitionToSelf": true}
    ]})",
                                                                         "animators/Model.json", errors);
  ASSERT_TRUE(controller.has_value()) << errors.First();
  // The JSON text has no name field; the name is the file name without folder and extension, so
  // "animators/Model.json" gives "Model".
  EXPECT_EQ(controller->name, "Model");
  // "B" is the second state in the file, which makes its index 1. Taking the first state as the
  // default would give 0 and fail.
  EXPECT_EQ(controller->defaultState, 1);
  // Parameters keep their file order: Go is 0 and Level is 1. An int default is kept in
  // defaultInt.
  EXPECT_EQ(controller->parameters[1].defaultInt, 3);
  const AnimatorState& a = controller->states[0];
  ASSERT_EQ(a.events.size(), 2u);
  EXPECT_EQ(a.events[0].function, "Early");  // sorted by time
  // The argument has to move along with its event when the list is sorted: 4 belongs to Early,
  // which the file lists second.
  EXPECT_EQ(a.events[0].argument, 4);
  // The three tracks cover two different pairs of node and property, Arm rotation and Arm scale,
  // and there is one channel per pair.
  ASSERT_EQ(controller->channels.size(), 2u);  // Arm rotation is shared by both states
  // channelTracks has one entry per channel of the whole controller, not per track of the state.
  // An entry is the index of the state's own track for that channel, or -1 if it has none. A
  // animates rotation with its track 0 and has nothing for scale.
  EXPECT_EQ(a.channelTracks, (std::vector<int>{0, -1}));
  // B has both tracks, so its rotation is track 0 and its scale track 1, in the same channel order
  // as for A.
  EXPECT_EQ(controller->states[1].channelTracks, (std::vector<int>{0, 1}));
  // A state lists its outgoing transitions as indices into the controller's transitions. The "*"
  // transition is absent here although it can leave A too; it is found through
  // anyStateTransitions.
  ASSERT_EQ(a.transitions, std::vector<int>{0});
  const AnimatorTransition& toB = controller->transitions[0];
  EXPECT_EQ(toB.to, 1);
  EXPECT_EQ(toB.conditions[0].mode, ConditionMode::NotEquals);
  EXPECT_EQ(toB.conditions[0].intThreshold, 2);
  // Exact comparison works because 0.5 has an exact binary form.
  EXPECT_EQ(toB.exitTime, 0.5f);
  EXPECT_EQ(controller->anyStateTransitions, std::vector<int>{1});
  // "*" is no state, so there is no index to store and from stays empty.
  EXPECT_FALSE(controller->transitions[1].from.has_value());
  EXPECT_TRUE(controller->transitions[1].canTransitionToSelf);
}

// A valid controller around which each case changes one part.
std::string Controller(const std::string& parameters, const std::string& states, const std::string& transitions,
                       const std::string& extra = "") {
  // The arguments are pasted in as raw JSON. Entries of a list need their own commas, and extra
  // must start with a comma because it follows the closing bracket of the transitions.
  return R"({"parameters": [)" + parameters + R"(], "states": [)" + states + R"(], "transitions": [)" + transitions +
         "]" + extra + "}";
}

// One parameter of each type, so a condition case can pick the type whose rules it breaks.
const char* PARAMETERS = R"({"name": "Run", "type": "bool"}, {"name": "Go", "type": "trigger"},
                            {"name": "Combo", "type": "int"}, {"name": "Speed", "type": "float"})";
const char* STATES = R"({"name": "Idle", "duration": 1, "loop": true}, {"name": "Walk", "duration": 1})";

// Each case holds one broken text and the exact error expected for it, path included. Rewording a
// message or renaming a field in the reader means changing the matching line here.
TEST(AnimatorControllerReaderTest, EveryErrorNamesTheFileAndFieldAndNothingLoads) {
  struct Case {
    std::string text;
    std::string error;
  };
  // Wraps a transition in valid parameters and states, so that the transition is the sole possible
  // cause of the error.
  auto transition = [](const std::string& body) { return Controller(PARAMETERS, STATES, body); };
  // Indices in the paths count from zero, and a duplicate is reported at the later entry: two
  // parameters named "Run" give parameters[1].name. A missing field is reported under the path it
  // would have had, such as conditions[0].is, while a fault of a whole entry, such as a transition
  // without condition and exit time, stops at the entry's own path.
  const Case cases[] = {
      {transition(R"({"from": "Idle", "to": "Wlak", "conditions": [{"parameter": "Go"}]})"),
       "animators/Test.json.transitions[0].to: no state \"Wlak\""},
      {transition(R"({"from": "Sleep", "to": "Walk", "conditions": [{"parameter": "Go"}]})"),
       "animators/Test.json.transitions[0].from: no state \"Sleep\""},
      {transition(R"({"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Jump"}]})"),
       "animators/Test.json.transitions[0].conditions[0].parameter: no parameter \"Jump\""},
      {transition(R"({"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Run", "greater": 0}]})"),
       "animators/Test.json.transitions[0].conditions[0].greater: bool parameter \"Run\" is tested with \"is\": true "
       "or false"},
      {transition(R"({"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Run"}]})"),
       "animators/Test.json.transitions[0].conditions[0].is: missing: bool parameter \"Run\" is tested with \"is\": "
       "true or false"},
      {transition(R"({"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Go", "is": true}]})"),
       "animators/Test.json.transitions[0].conditions[0].is: trigger parameter \"Go\" takes no comparison (the "
       "condition is: it is set)"},
      {transition(R"({"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Combo", "is": true}]})"),
       "animators/Test.json.transitions[0].conditions[0].is: int parameter \"Combo\" is compared with greater, less, "
       "equals or notEquals"},
      {transition(R"({"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Combo", "equals": 1.5}]})"),
       "animators/Test.json.transitions[0].conditions[0].equals: expected an integer"},
      {transition(R"({"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Speed", "greater": 1, "less": 2}]})"),
       "animators/Test.json.transitions[0].conditions[0].less: a condition has one comparison; \"greater\" is given "
       "too"},
      {transition(R"({"from": "Idle", "to": "Walk"})"),
       "animators/Test.json.transitions[0]: a transition needs a condition or an exit time"},
      {transition(R"({"from": "*", "to": "Walk", "exitTime": 1})"),
       "animators/Test.json.transitions[0]: a transition from any state needs a condition"},
      {transition(R"({"from": "Idle", "to": "Walk", "exitTime": 1, "canTransitionToSelf": true})"),
       "animators/Test.json.transitions[0].canTransitionToSelf: only transitions from any state (\"from\": \"*\") take "
       "it"},
      {transition(R"({"from": "Idle", "to": "Walk", "exitTime": -1})"),
       "animators/Test.json.transitions[0].exitTime: value -1 must be at least 0"},
      {transition(R"({"from": "Idle", "to": "Walk", "exitTime": 1, "blend": 0.2})"),
       "animators/Test.json.transitions[0].blend: unknown field"},
      {Controller(R"({"name": "Run", "type": "boolean"})", STATES, ""),
       "animators/Test.json.parameters[0].type: unknown parameter type \"boolean\"; expected trigger, bool, int or "
       "float"},
      {Controller(R"({"name": "Run", "type": "bool"}, {"name": "Run", "type": "float"})", STATES, ""),
       "animators/Test.json.parameters[1].name: parameter \"Run\" is defined twice"},
      {Controller(R"({"name": "Go", "type": "trigger", "default": true})", STATES, ""),
       "animators/Test.json.parameters[0].default: a trigger has no default (it starts unset)"},
      {Controller(R"({"name": "Combo", "type": "int", "default": "one"})", STATES, ""),
       "animators/Test.json.parameters[0].default: expected a number"},
      {Controller(PARAMETERS, R"({"name": "Idle", "duration": 1, "lop": true})", ""),
       "animators/Test.json.states[0].lop: unknown field"},
      {Controller(PARAMETERS, R"({"name": "Idle", "duration": 0})", ""),
       "animators/Test.json.states[0].duration: value 0 must be greater than 0"},
      {Controller(PARAMETERS, R"({"name": "Idle"})", ""), "animators/Test.json.states[0].duration: missing"},
      {Controller(PARAMETERS, R"({"name": "Idle", "duration": 1}, {"name": "Idle", "duration": 2})", ""),
       "animators/Test.json.states[1].name: state \"Idle\" is defined twice"},
      {Controller(PARAMETERS, R"({"name": "*", "duration": 1})", ""),
       "animators/Test.json.states[0].name: \"*\" means any state in transitions; choose another name"},
      {Controller(PARAMETERS, R"({"name": "Idle", "duration": 1, "speedParameter": "Run"})", ""),
       "animators/Test.json.states[0].speedParameter: \"Run\" is a bool parameter; expected a float parameter"},
      {Controller(PARAMETERS, R"({"name": "Idle", "duration": 1, "events": [{"time": 1.5, "function": "OnHit"}]})", ""),
       "animators/Test.json.states[0].events[0].time: value 1.5 outside 0..1 (a fraction of the state's duration)"},
      {Controller(PARAMETERS, R"({"name": "Idle", "duration": 1, "events": [{"time": 0.5}]})", ""),
       "animators/Test.json.states[0].events[0].function: missing"},
      {Controller(PARAMETERS,
                  R"({"name": "Idle", "duration": 1, "tracks": [{"node": "Arm", "property": "color", "x": 1}]})", ""),
       "animators/Test.json.states[0].tracks[0].property: unknown property \"color\"; expected position, rotation or "
       "scale"},
      {Controller(PARAMETERS, R"({"name": "Idle", "duration": 1, "tracks": [{"node": "Arm", "property": "scale"}]})",
                  ""),
       "animators/Test.json.states[0].tracks[0]: a track needs a curve for x, y or z"},
      {Controller(
           PARAMETERS,
           R"({"name": "Idle", "duration": 1, "tracks": [{"node": "Arm", "property": "scale", "x": [[1, 0], [0, 1]]}]})",
           ""),
       "animators/Test.json.states[0].tracks[0].x[1]: key times must increase"},
      {Controller(
           PARAMETERS,
           R"({"name": "Idle", "duration": 1, "tracks": [{"node": "Arm", "property": "scale", "x": 2}, {"node": "Arm", "property": "scale", "y": 2}]})",
           ""),
       "animators/Test.json.states[0].tracks[1].node: \"Arm\" scale has two tracks in this state"},
      {Controller(PARAMETERS, "", ""), "animators/Test.json.states: at least one state is needed"},
      {Controller(PARAMETERS, STATES, "", R"(, "defaultState": "Run")"),
       "animators/Test.json.defaultState: no state \"Run\""},
      {R"({"states": [{"name": "Idle", "duration": 1}], "layers": []})", "animators/Test.json.layers: unknown field"},
      {"[]", "animators/Test.json: expected an object"},
  };
  for (const Case& c : cases) {
    // A fresh collector per case, so First() cannot return an error left by the case before.
    JsonErrors errors;
    std::optional<AnimatorController> controller = ParseAnimatorController(c.text, "animators/Test.json", errors);
    // An error must leave no half-built controller behind. The expected text is streamed to show
    // which case failed.
    EXPECT_FALSE(controller.has_value()) << c.error;
    // Just the first error is compared, so a text may cause further ones without failing the case.
    EXPECT_EQ(errors.First(), c.error);
  }
}

TEST(AnimatorControllerReaderTest, FilesThatCannotBeReadReportTheirName) {
  test::TempDir dir;
  // An ofstream does not create folders, so the folder must exist before the file is written.
  std::filesystem::create_directories(dir.path() / "animators");
  // The stream is a temporary: it is flushed and closed at the end of this statement, before the
  // validator opens the file. The text breaks off inside the array, so it is not valid JSON.
  std::ofstream(dir.path() / "animators" / "Broken.json") << "{\"states\": [";

  JsonErrors broken = ValidateAnimatorFile(dir.path() / "animators" / "Broken.json");
  ASSERT_FALSE(broken.ok());
  // The path starts at the animators folder, without the temporary directory in front. The message
  // itself is left unchecked.
  EXPECT_EQ(broken.all()[0].path, "animators/Broken.json");

  // This file was not written, so the failure comes from opening it and not from parsing.
  JsonErrors missing = ValidateAnimatorFile(dir.path() / "animators" / "Missing.json");
  EXPECT_EQ(missing.First(), "animators/Missing.json: cannot read the file");

  // The counter-check: a valid file yields no errors, so the two failures above are not simply
  // what the validator returns for everything.
  EXPECT_TRUE(ValidateAnimatorFile(test::ContentDir() / "animators" / "Sandbox.json").ok());
}

}  // namespace
}  // namespace lf
