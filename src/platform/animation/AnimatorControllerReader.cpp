/*
 * Builds an animator controller from JSON text or a JSON file, gathering problems in an error list
 * instead of stopping at the first. The sections are read in order of dependency: parameters, then
 * states, whose tracks also register the shared channels, then transitions and the default state.
 * Names become indices on the way, so each section can refer only to what was already stored. The
 * section readers append to one controller under construction, and some compare the error count
 * before and after to learn whether their own part failed. Parsing hands out the controller only
 * if its read reported nothing.
 */
#include "platform/animation/AnimatorControllerReader.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/animation/ReaderSupport.h"

namespace lf {
namespace {

using animation_reader::FloatAtLeast;
using animation_reader::NonEmptyString;
using animation_reader::RejectUnknownFields;

// The name a transition uses for "from any state"; no state may be called so.
constexpr std::string_view ANY_STATE = "*";

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Compares against ToString, so reading and error messages share one spelling of each type.
std::optional<AnimatorParameterType> ParameterTypeNamed(std::string_view name) {
  for (AnimatorParameterType type : {AnimatorParameterType::Trigger, AnimatorParameterType::Bool,
                                     AnimatorParameterType::Int, AnimatorParameterType::Float}) {
    if (ToString(type) == name) return type;
  }
  return std::nullopt;
}

std::optional<PoseProperty> PosePropertyNamed(std::string_view name) {
  for (PoseProperty property : {PoseProperty::Position, PoseProperty::Rotation, PoseProperty::Scale}) {
    if (ToString(property) == name) return property;
  }
  return std::nullopt;
}

// Reads a string field naming one of a fixed set; reports a wrong name with the choices.
template <typename T>
std::optional<T> ReadNamed(const JsonReader& reader, std::string_view key, std::optional<T> (*named)(std::string_view),
                           std::string_view what, std::string_view choices) {
  std::optional<std::string> name = NonEmptyString(reader, key);
  if (!name) return std::nullopt;
  std::optional<T> value = named(*name);
  if (!value)
    reader.FieldError(key, "unknown " + std::string(what) + " " + Quoted(*name) + "; expected " + std::string(choices));
  return value;
}

void ReadParameter(const JsonReader& reader, AnimatorController& controller) {
  RejectUnknownFields(reader, {"name", "type", "default", "comment"});
  std::optional<std::string> name = NonEmptyString(reader, "name");
  std::optional<AnimatorParameterType> type =
      ReadNamed(reader, "type", &ParameterTypeNamed, "parameter type", "trigger, bool, int or float");
  // A parameter dropped here is unknown to the rest of the read, so a condition naming it is
  // reported as well.
  if (!name || !type) return;
  AnimatorParameter parameter{*name, *type};
  switch (*type) {
    case AnimatorParameterType::Trigger:
      if (reader.Has("default")) reader.FieldError("default", "a trigger has no default (it starts unset)");
      break;
    case AnimatorParameterType::Bool:
      parameter.defaultBool = reader.Bool("default");
      break;
    case AnimatorParameterType::Int:
      parameter.defaultInt = reader.Int("default");
      break;
    case AnimatorParameterType::Float:
      parameter.defaultFloat = reader.Float("default");
      break;
  }
  // Tested after the default is read, so problems in a duplicate's default are reported too. The
  // first definition stays.
  if (controller.FindParameter(*name)) {
    reader.FieldError("name", "parameter " + Quoted(*name) + " is defined twice");
    return;
  }
  controller.parameters.push_back(std::move(parameter));
}

void ReadEvent(const JsonReader& reader, AnimatorState& state) {
  RejectUnknownFields(reader, {"time", "function", "argument", "comment"});
  // The error list is shared by the whole read, so only growth from this count on shows that this
  // event is at fault.
  std::size_t before = reader.errors().all().size();
  AnimationEvent event;
  event.time = FloatAtLeast(reader, "time", 0.0f, 0.0f, Presence::Required);
  // FloatAtLeast sets only the lower bound, so the upper one is tested here: 1 passes, 1.25 is
  // reported and the event is dropped below.
  if (event.time > 1.0f)
    reader.FieldError(
        "time", "value " + animation_reader::ToText(event.time) + " outside 0..1 (a fraction of the state's duration)");
  std::optional<std::string> function = NonEmptyString(reader, "function");
  event.argument = reader.Int("argument");
  if (!function || reader.errors().all().size() != before) return;
  event.function = std::move(*function);
  state.events.push_back(std::move(event));
}

// Finds the channel for a node and property, or appends it. Channels are shared by all states: if
// one state moves a node's position as channel 0, another state's track for that position gets 0
// too, while the same node's rotation becomes a channel of its own. Entries are only appended, so
// indices already stored in tracks stay valid.
int ChannelIndex(AnimatorController& controller, const std::string& node, PoseProperty property) {
  for (std::size_t i = 0; i < controller.channels.size(); ++i) {
    if (controller.channels[i].node == node && controller.channels[i].property == property) return static_cast<int>(i);
  }
  controller.channels.push_back({node, property});
  return static_cast<int>(controller.channels.size()) - 1;
}

void ReadTrack(const JsonReader& reader, AnimatorState& state, AnimatorController& controller) {
  RejectUnknownFields(reader, {"node", "property", "x", "y", "z", "comment"});
  std::optional<std::string> node = NonEmptyString(reader, "node");
  std::optional<PoseProperty> property =
      ReadNamed(reader, "property", &PosePropertyNamed, "property", "position, rotation or scale");
  if (!node || !property) return;
  // A component without a curve keeps the rest pose: no offset, or a scale factor of 1.
  float neutral = *property == PoseProperty::Scale ? 1.0f : 0.0f;
  PoseTrack track;
  bool any = false;
  constexpr std::array<const char*, 3> AXES = {"x", "y", "z"};
  for (std::size_t axis = 0; axis < AXES.size(); ++axis) {
    if (reader.Has(AXES[axis])) {
      // The nested reader writes to the same error list and extends the path with the axis, so a
      // bad curve is reported under its own x, y or z.
      track.curves[axis] = AnimationCurve::Read(
          JsonReader(reader.value()[AXES[axis]], reader.errors(), reader.path() + "." + AXES[axis]));
      any = true;
    } else {
      track.curves[axis] = AnimationCurve::Constant(neutral);
    }
  }
  if (!any) {
    reader.Error("a track needs a curve for x, y or z");
    return;
  }
  // A duplicate track adds no channel here, because the first one has already registered it.
  track.channel = ChannelIndex(controller, *node, *property);
  // One track per channel is the rule within a state: `channelTracks` has a single slot per
  // channel, and a second track would overwrite the first one's index.
  for (const PoseTrack& other : state.tracks) {
    if (other.channel == track.channel) {
      reader.FieldError("node",
                        Quoted(*node) + " " + std::string(ToString(*property)) + " has two tracks in this state");
      return;
    }
  }
  state.tracks.push_back(std::move(track));
}

// Reads one state in full before judging its name, so a nameless or duplicate state still has its
// other problems reported. Parameters must be in the controller by now, since `speedParameter` is
// resolved to an index at once.
void ReadState(const JsonReader& reader, AnimatorController& controller) {
  RejectUnknownFields(reader,
                      {"name", "duration", "loop", "speed", "speedParameter", "tags", "events", "tracks", "comment"});
  AnimatorState state;
  std::optional<std::string> name = NonEmptyString(reader, "name");
  // The bound is exclusive because event, exit and playing times are fractions of the duration,
  // which zero would leave undefined.
  state.duration = FloatAtLeast(reader, "duration", 0.0f, 1.0f, Presence::Required, /*exclusive=*/true);
  state.loop = reader.Bool("loop");
  state.speed = FloatAtLeast(reader, "speed", 0.0f, 1.0f);
  if (reader.Has("speedParameter")) {
    if (std::optional<std::string> parameter = NonEmptyString(reader, "speedParameter")) {
      std::optional<int> index = controller.FindParameter(*parameter);
      if (!index) {
        reader.FieldError("speedParameter", "no parameter " + Quoted(*parameter));
      } else if (controller.parameters[*index].type != AnimatorParameterType::Float) {
        reader.FieldError("speedParameter", Quoted(*parameter) + " is a " +
                                                std::string(ToString(controller.parameters[*index].type)) +
                                                " parameter; expected a float parameter");
      } else {
        state.speedParameter = index;
      }
    }
  }
  reader.Array("tags", [&](const JsonReader& tag, std::size_t) {
    std::string text = tag.AsString();
    if (!text.empty()) state.tags.push_back(std::move(text));
  });
  reader.Array("events", [&](const JsonReader& event, std::size_t) { ReadEvent(event, state); });
  // The sort must be stable to keep file order among equal times: A at 0.5, B at 0.2 and C at 0.5
  // become B, A, C.
  std::stable_sort(state.events.begin(), state.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  reader.Array("tracks", [&](const JsonReader& track, std::size_t) { ReadTrack(track, state, controller); });
  // The tracks read above have already registered their channels, and these stay when the state is
  // dropped here or below. Other states without such a track simply get -1 for them.
  if (!name) return;
  // Transitions test for this name before looking up states, so a state called so could not be
  // named as a source.
  if (*name == ANY_STATE) {
    reader.FieldError("name", Quoted(ANY_STATE) + " means any state in transitions; choose another name");
    return;
  }
  if (controller.FindState(*name)) {
    reader.FieldError("name", "state " + Quoted(*name) + " is defined twice");
    return;
  }
  state.name = std::move(*name);
  controller.states.push_back(std::move(state));
}

// Pairs a comparison's field name with its mode. There is no entry for IfNot: "is" covers both
// bool modes, and its value decides between them.
struct Comparison {
  std::string_view key;
  ConditionMode mode;
};
constexpr std::array<Comparison, 5> COMPARISONS = {{{"is", ConditionMode::If},
                                                    {"greater", ConditionMode::Greater},
                                                    {"less", ConditionMode::Less},
                                                    {"equals", ConditionMode::Equals},
                                                    {"notEquals", ConditionMode::NotEquals}}};

// Answers nothing once anything was reported. The caller then has one condition fewer, but it also
// sees the raised error count and drops the whole transition, so none is stored with looser
// conditions than the file gave.
std::optional<AnimatorCondition> ReadCondition(const JsonReader& reader, const AnimatorController& controller) {
  RejectUnknownFields(reader, {"parameter", "is", "greater", "less", "equals", "notEquals"});
  std::size_t before = reader.errors().all().size();
  std::optional<std::string> name = NonEmptyString(reader, "parameter");
  if (!name) return std::nullopt;
  std::optional<int> index = controller.FindParameter(*name);
  if (!index) {
    reader.FieldError("parameter", "no parameter " + Quoted(*name));
    return std::nullopt;
  }
  const AnimatorParameter& parameter = controller.parameters[*index];
  std::vector<const Comparison*> given;
  for (const Comparison& comparison : COMPARISONS) {
    if (reader.Has(comparison.key)) given.push_back(&comparison);
  }
  // The fields are gathered in table order, not file order: with "less" and "greater" both given,
  // the error lands on "less" and mentions "greater".
  if (given.size() > 1) {
    reader.FieldError(given[1]->key,
                      "a condition has one comparison; \"" + std::string(given[0]->key) + "\" is given too");
    return std::nullopt;
  }
  const Comparison* comparison = given.empty() ? nullptr : given.front();
  std::string what = std::string(ToString(parameter.type)) + " parameter " + Quoted(*name);
  AnimatorCondition condition{*index};
  switch (parameter.type) {
    // A trigger keeps the default mode, If, which for a trigger means that it is set.
    case AnimatorParameterType::Trigger:
      if (comparison) reader.FieldError(comparison->key, what + " takes no comparison (the condition is: it is set)");
      break;
    case AnimatorParameterType::Bool:
      if (!comparison) {
        reader.FieldError("is", "missing: " + what + " is tested with \"is\": true or false");
      } else if (comparison->mode != ConditionMode::If) {
        reader.FieldError(comparison->key, what + " is tested with \"is\": true or false");
      } else {
        // "is": false becomes IfNot, which holds while the bool is false.
        condition.mode = reader.Bool("is") ? ConditionMode::If : ConditionMode::IfNot;
      }
      break;
    case AnimatorParameterType::Int:
    case AnimatorParameterType::Float:
      // With no comparison at all there is no field to blame, so the error is filed under
      // "greater".
      if (!comparison || comparison->mode == ConditionMode::If) {
        reader.FieldError(
            comparison ? comparison->key : "greater",
            std::string(comparison ? "" : "missing: ") + what + " is compared with greater, less, equals or notEquals");
      } else {
        condition.mode = comparison->mode;
        // Only the threshold of the parameter's own type is filled; the other stays 0.
        if (parameter.type == AnimatorParameterType::Int) {
          condition.intThreshold = reader.Int(comparison->key);
        } else {
          condition.floatThreshold = reader.Float(comparison->key);
        }
      }
      break;
  }
  // The switch reports problems without returning, so they are caught here together with those
  // from reading the threshold.
  if (reader.errors().all().size() != before) return std::nullopt;
  return condition;
}

// The state a transition names in `key`; "*" in "from" means any state and answers nothing.
std::optional<std::optional<int>> ReadStateReference(const JsonReader& reader, std::string_view key,
                                                     const AnimatorController& controller, bool anyAllowed) {
  // The two optional layers mean different things: an empty outer one is a failed reference, an
  // empty inner one is any state.
  std::optional<std::string> name = NonEmptyString(reader, key);
  if (!name) return std::nullopt;
  // The inner type is spelled out on purpose: std::nullopt would empty the outer layer and read as
  // a failure.
  if (anyAllowed && *name == ANY_STATE) return std::optional<int>();
  std::optional<int> index = controller.FindState(*name);
  if (!index) {
    reader.FieldError(key, "no state " + Quoted(*name));
    return std::nullopt;
  }
  return index;
}

// Reads one transition and stores it only if nothing in it was reported. It is then listed by
// index either with its source state or among those from any state, so playback need not search
// the full list. All states must have been read before.
void ReadTransition(const JsonReader& reader, AnimatorController& controller) {
  RejectUnknownFields(reader, {"from", "to", "conditions", "exitTime", "duration", "canTransitionToSelf", "comment"});
  std::size_t before = reader.errors().all().size();
  std::optional<std::optional<int>> from = ReadStateReference(reader, "from", controller, true);
  std::optional<std::optional<int>> to = ReadStateReference(reader, "to", controller, false);
  AnimatorTransition transition;
  reader.Array("conditions", [&](const JsonReader& condition, std::size_t) {
    if (std::optional<AnimatorCondition> read = ReadCondition(condition, controller)) {
      transition.conditions.push_back(*read);
    }
  });
  if (reader.Has("exitTime")) transition.exitTime = FloatAtLeast(reader, "exitTime", 0.0f, 0.0f);
  transition.duration = FloatAtLeast(reader, "duration", 0.0f, 0.0f);
  // Both references, the conditions and the times have been read by now, so one bad state name
  // does not hide the other problems.
  if (!from || !to) return;
  bool fromAny = !from->has_value();
  if (reader.Has("canTransitionToSelf")) {
    if (fromAny) {
      transition.canTransitionToSelf = reader.Bool("canTransitionToSelf");
    } else {
      reader.FieldError("canTransitionToSelf", "only transitions from any state (\"from\": \"*\") take it");
    }
  }
  // Looks at the raw JSON rather than at the conditions read, so a condition that failed does not
  // bring a second, misleading error about having none.
  bool hasConditions =
      reader.Has("conditions") && reader.value()["conditions"].is_array() && !reader.value()["conditions"].empty();
  // An exit time alone is enough for a named source but not for any state: "exitTime": 0.9 without
  // conditions is accepted from "Idle" and refused from "*".
  if (fromAny && !hasConditions) {
    reader.Error("a transition from any state needs a condition");
  } else if (!hasConditions && !reader.Has("exitTime")) {
    reader.Error("a transition needs a condition or an exit time");
  }
  if (reader.errors().all().size() != before) return;
  transition.from = *from;
  // The inner optional is always filled here, because "to" was read with any state disallowed.
  transition.to = **to;
  // Taken before the push, so it is the position the transition is about to get.
  int index = static_cast<int>(controller.transitions.size());
  controller.transitions.push_back(std::move(transition));
  if (fromAny) {
    controller.anyStateTransitions.push_back(index);
  } else {
    controller.states[**from].transitions.push_back(index);
  }
}

}  // namespace

AnimatorController AnimatorController::Read(const JsonReader& reader) {
  AnimatorController controller;
  controller.name = std::filesystem::path(reader.path()).stem().string();
  if (!reader.value().is_object()) {
    reader.Error("expected an object");
    return controller;
  }
  RejectUnknownFields(reader, {"parameters", "states", "transitions", "defaultState", "comment"});
  reader.Array("parameters", [&](const JsonReader& parameter, std::size_t) { ReadParameter(parameter, controller); });
  reader.Array(
      "states", [&](const JsonReader& state, std::size_t) { ReadState(state, controller); }, Presence::Required);
  // An empty array is present and so needs its own check; the default state index, 0 unless set,
  // must have a state to point at.
  if (reader.Has("states") && reader.value()["states"].is_array() && reader.value()["states"].empty()) {
    reader.FieldError("states", "at least one state is needed");
  }
  // This has to wait for the last state, since any state may add channels and every table needs
  // one slot for each. With three channels, a state whose tracks move channels 2 and 0, in that
  // order, gets 1, -1, 0.
  for (AnimatorState& state : controller.states) {
    state.channelTracks.assign(controller.channels.size(), -1);
    for (std::size_t track = 0; track < state.tracks.size(); ++track) {
      state.channelTracks[state.tracks[track].channel] = static_cast<int>(track);
    }
  }
  // Runs after all states are stored, so a transition may name states in any order.
  reader.Array("transitions",
               [&](const JsonReader& transition, std::size_t) { ReadTransition(transition, controller); });
  // Without the field the default stays 0, the first state stored. "*" is not special here and is
  // reported as an unknown state.
  if (reader.Has("defaultState")) {
    if (std::optional<std::optional<int>> state = ReadStateReference(reader, "defaultState", controller, false)) {
      controller.defaultState = **state;
    }
  }
  return controller;
}

// Parses the text and reads the controller from it. A syntax error is filed under the display
// name, which also supplies the controller's name through its stem.
std::optional<AnimatorController> ParseAnimatorController(std::string_view text, const std::string& displayName,
                                                          JsonErrors& errors) {
  std::string parseError;
  std::optional<Json> json = json::Parse(text, &parseError);
  if (!json) {
    errors.Add(displayName, parseError);
    return std::nullopt;
  }
  // The caller's list may already hold errors from elsewhere, so a separate one decides whether
  // this controller is good; its entries are then copied over.
  JsonErrors local;
  AnimatorController controller = AnimatorController::Read(JsonReader(*json, local, displayName));
  if (!local.ok()) {
    for (const JsonError& error : local.all()) errors.Add(error.path, error.message);
    return std::nullopt;
  }
  return controller;
}

// The display name keeps only the last folder: "content/animators/Hero.json" is reported as
// "animators/Hero.json", and a bare "Hero.json" stays as it is.
std::optional<AnimatorController> LoadAnimatorController(const std::filesystem::path& file, JsonErrors& errors) {
  std::filesystem::path folder = file.parent_path().filename();
  std::string displayName = folder.empty() ? file.filename().string() : (folder / file.filename()).generic_string();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    errors.Add(displayName, "cannot read the file");
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return ParseAnimatorController(text.str(), displayName, errors);
}

// Runs the full load and discards the controller. Every failing path adds an error, so an empty
// list means that the file loads.
JsonErrors ValidateAnimatorFile(const std::filesystem::path& file) {
  JsonErrors errors;
  LoadAnimatorController(file, errors);
  return errors;
}

}  // namespace lf
