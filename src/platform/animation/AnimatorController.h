// An animator controller: the parameters, states, transitions and procedural poses that an
// Animator plays (content/animators/<Name>.json, format in docs/animators.md).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/json/JsonReader.h"

namespace lf {

enum class AnimatorParameterType { Trigger, Bool, Int, Float };

std::string_view ToString(AnimatorParameterType type);

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  bool defaultBool = false;
  int defaultInt = 0;
  float defaultFloat = 0.0f;
};

// If: a trigger is set or a bool is true; IfNot: a bool is false; the others compare an int or a
// float parameter with the threshold.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };

struct AnimatorCondition {
  int parameter = 0;  // index into AnimatorController::parameters
  ConditionMode mode = ConditionMode::If;
  int intThreshold = 0;
  float floatThreshold = 0.0f;
};

struct AnimatorTransition {
  std::optional<int> from;  // nothing: from any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  // Fraction of the source state's duration before which the transition cannot be taken.
  std::optional<float> exitTime;
  float duration = 0.0f;  // seconds over which the two states' poses blend
  // For transitions from any state: whether it may restart the state already playing.
  bool canTransitionToSelf = false;
};

// Called by name on the listener when the state's time passes `time` (a fraction of the duration).
struct AnimationEvent {
  float time = 0.0f;
  std::string function;
  int argument = 0;
};

enum class PoseProperty { Position, Rotation, Scale };

std::string_view ToString(PoseProperty property);

// One node property that some state of the controller moves.
struct PoseChannel {
  std::string node;
  PoseProperty property = PoseProperty::Position;
};

// Moves one channel over the state's normalised time: x, y, z curves of an offset from the node's
// rest pose (added to its position, Euler degrees applied after its rotation, factors of its scale).
struct PoseTrack {
  int channel = 0;  // index into AnimatorController::channels
  std::array<AnimationCurve, 3> curves;
};

struct AnimatorState {
  std::string name;
  float duration = 1.0f;  // seconds at speed 1
  bool loop = false;
  float speed = 1.0f;
  std::optional<int> speedParameter;  // a float parameter multiplying `speed`
  std::vector<std::string> tags;
  std::vector<AnimationEvent> events;  // sorted by time, ties in file order
  std::vector<PoseTrack> tracks;
  std::vector<int> transitions;    // indices into AnimatorController::transitions, in file order
  std::vector<int> channelTracks;  // per controller channel: index into `tracks`, or -1

  bool HasTag(std::string_view tag) const;
};

// A plain record; loaders check it whole, so a controller read with errors is never handed out.
struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::vector<int> anyStateTransitions;  // indices into `transitions`, in file order
  std::vector<PoseChannel> channels;     // every node property some state moves
  int defaultState = 0;

  std::optional<int> FindParameter(std::string_view parameterName) const;
  std::optional<int> FindState(std::string_view stateName) const;

  // Reads a controller; every problem is a reader error naming its field (the name is the stem of
  // the reader's path, "animators/Hero.json" gives "Hero"). References that fail are left out, so
  // even a controller with errors holds only valid indices.
  static AnimatorController Read(const JsonReader& reader);
};

}  // namespace lf
