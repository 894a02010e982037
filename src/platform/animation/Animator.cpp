#include "platform/animation/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "platform/log/Log.h"

namespace lf {
namespace {

// Bounds that keep a faulty controller (transitions whose conditions all hold in a circle) or an
// absurd dt from hanging the frame; normal play never comes near them.
constexpr int MAX_STEPS_PER_UPDATE = 16;
constexpr int MAX_TRANSITIONS_PER_CHECK = 8;
// A single step fires a looping state's events for at most this many loops; older loops of a huge
// dt are skipped.
constexpr double MAX_EVENT_LOOPS_PER_STEP = 64.0;

const std::string EMPTY_NAME;
const std::vector<std::string> NO_TAGS;

glm::vec3 Neutral(PoseProperty property) { return property == PoseProperty::Scale ? glm::vec3(1.0f) : glm::vec3(0.0f); }

// The first time of the form exitTime + k (k = 0, 1, ...) after `from` and not after `to` for a
// looping state; exitTime itself for one that does not loop.
std::optional<double> Crossing(const AnimatorState& state, float exitTime, double from, double to) {
  double exit = exitTime;
  if (!state.loop) return from < exit && exit <= to ? std::optional<double>(exit) : std::nullopt;
  double crossing = from < exit ? exit : exit + std::floor(from - exit) + 1.0;
  if (crossing <= from) crossing += 1.0;  // rounding in from - exit
  return crossing <= to ? std::optional<double>(crossing) : std::nullopt;
}

}  // namespace

const std::string& AnimatorStateInfo::name() const { return state_ ? state_->name : EMPTY_NAME; }

const std::vector<std::string>& AnimatorStateInfo::tags() const { return state_ ? state_->tags : NO_TAGS; }

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(controller ? std::move(controller) : std::make_shared<const AnimatorController>()) {
  ResetValues();
  for (const PoseChannel& channel : controller_->channels) {
    rest_.push_back({Neutral(channel.property), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)});
  }
  const int count = static_cast<int>(controller_->states.size());
  if (count > 0) {
    current_.state =
        controller_->defaultState >= 0 && controller_->defaultState < count ? controller_->defaultState : 0;
    pendingPlay_ = current_.state;
  }
}

void Animator::ResetValues() {
  values_.clear();
  for (const AnimatorParameter& parameter : controller_->parameters) {
    values_.push_back({parameter.type == AnimatorParameterType::Bool && parameter.defaultBool, parameter.defaultInt,
                       parameter.defaultFloat});
  }
}

std::optional<int> Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
  std::optional<int> index = controller_->FindParameter(name);
  if (index && controller_->parameters[*index].type == type) return index;
  if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
    warned_.emplace_back(name);
    std::string prefix = "Animator \"" + controller_->name + "\": ";
    if (index) {
      Log::Warning(prefix + "\"" + std::string(name) + "\" is a " +
                   std::string(ToString(controller_->parameters[*index].type)) + " parameter, not a " +
                   std::string(ToString(type)));
    } else {
      Log::Warning(prefix + "no " + std::string(ToString(type)) + " parameter \"" + std::string(name) + "\"");
    }
  }
  return std::nullopt;
}

void Animator::SetTrigger(std::string_view name) {
  if (std::optional<int> index = Parameter(name, AnimatorParameterType::Trigger)) {
    values_[*index].boolValue = true;
    changed_ = true;
  }
}

void Animator::ResetTrigger(std::string_view name) {
  if (std::optional<int> index = Parameter(name, AnimatorParameterType::Trigger)) {
    values_[*index].boolValue = false;
    changed_ = true;
  }
}

bool Animator::IsTriggerSet(std::string_view name) const {
  std::optional<int> index = Parameter(name, AnimatorParameterType::Trigger);
  return index && values_[*index].boolValue;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (std::optional<int> index = Parameter(name, AnimatorParameterType::Bool)) {
    values_[*index].boolValue = value;
    changed_ = true;
  }
}

bool Animator::GetBool(std::string_view name) const {
  std::optional<int> index = Parameter(name, AnimatorParameterType::Bool);
  return index && values_[*index].boolValue;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (std::optional<int> index = Parameter(name, AnimatorParameterType::Int)) {
    values_[*index].intValue = value;
    changed_ = true;
  }
}

int Animator::GetInteger(std::string_view name) const {
  std::optional<int> index = Parameter(name, AnimatorParameterType::Int);
  return index ? values_[*index].intValue : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
  std::optional<int> index = Parameter(name, AnimatorParameterType::Float);
  if (!index) return;
  if (!std::isfinite(value)) {
    Log::Warning("Animator \"" + controller_->name + "\": float parameter \"" + std::string(name) +
                 "\" refused a value that is not finite");
    return;
  }
  values_[*index].floatValue = value;
  changed_ = true;
}

float Animator::GetFloat(std::string_view name) const {
  std::optional<int> index = Parameter(name, AnimatorParameterType::Float);
  return index ? values_[*index].floatValue : 0.0f;
}

bool Animator::Play(std::string_view state) {
  std::optional<int> index = controller_->FindState(state);
  if (!index) {
    Log::Warning("Animator \"" + controller_->name + "\": no state \"" + std::string(state) + "\" to play");
    return false;
  }
  pendingPlay_ = *index;
  changed_ = true;
  return true;
}

void Animator::Reset() {
  ResetValues();
  if (!controller_->states.empty()) pendingPlay_ = controller_->defaultState;
  changed_ = true;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
  if (controller_->states.empty()) return {nullptr, 0.0};
  return InfoOf(current_);
}

std::optional<AnimatorStateInfo> Animator::GetPreviousStateInfo() const {
  if (!previous_) return std::nullopt;
  return InfoOf(*previous_);
}

float Animator::SpeedOf(const AnimatorState& state) const {
  float speed = state.speed * (state.speedParameter ? values_[*state.speedParameter].floatValue : 1.0f);
  return speed > 0.0f && std::isfinite(speed) ? speed : 0.0f;  // no playing backwards
}

bool Animator::Holds(const AnimatorCondition& condition) const {
  const Value& value = values_[condition.parameter];
  bool isInt = controller_->parameters[condition.parameter].type == AnimatorParameterType::Int;
  switch (condition.mode) {
    case ConditionMode::If:
      return value.boolValue;
    case ConditionMode::IfNot:
      return !value.boolValue;
    case ConditionMode::Greater:
      return isInt ? value.intValue > condition.intThreshold : value.floatValue > condition.floatThreshold;
    case ConditionMode::Less:
      return isInt ? value.intValue < condition.intThreshold : value.floatValue < condition.floatThreshold;
    case ConditionMode::Equals:
      return isInt ? value.intValue == condition.intThreshold : value.floatValue == condition.floatThreshold;
    case ConditionMode::NotEquals:
      return isInt ? value.intValue != condition.intThreshold : value.floatValue != condition.floatThreshold;
  }
  return false;
}

// Whether the transition may be taken now; (from, to] is the stretch of normalised time the current
// state played since the last check, through which a looping state's exit times are crossed.
bool Animator::Allows(const AnimatorTransition& transition, double from, double to) const {
  if (!transition.from && transition.to == current_.state && !transition.canTransitionToSelf) return false;
  for (const AnimatorCondition& condition : transition.conditions) {
    if (!Holds(condition)) return false;
  }
  if (!transition.exitTime) return true;
  const AnimatorState& state = StateOf(current_);
  if (!state.loop) return current_.time >= *transition.exitTime;
  return Crossing(state, *transition.exitTime, from, to).has_value();
}

// Transitions from any state come first, then the current state's own, each in file order.
const AnimatorTransition* Animator::FindTransition(double from, double to) const {
  for (int index : controller_->anyStateTransitions) {
    if (Allows(controller_->transitions[index], from, to)) return &controller_->transitions[index];
  }
  for (int index : StateOf(current_).transitions) {
    if (Allows(controller_->transitions[index], from, to)) return &controller_->transitions[index];
  }
  return nullptr;
}

// The first exit time in (from, to] of a transition whose conditions hold now: where an advance
// stops so that the transition is taken on time.
std::optional<double> Animator::EarliestExit(double from, double to) const {
  const AnimatorState& state = StateOf(current_);
  std::optional<double> earliest;
  auto consider = [&](const AnimatorTransition& transition) {
    if (!transition.exitTime) return;
    if (!transition.from && transition.to == current_.state && !transition.canTransitionToSelf) return;
    for (const AnimatorCondition& condition : transition.conditions) {
      if (!Holds(condition)) return;
    }
    std::optional<double> crossing = Crossing(state, *transition.exitTime, from, to);
    if (crossing && (!earliest || *crossing < *earliest)) earliest = crossing;
  };
  for (int index : controller_->anyStateTransitions) consider(controller_->transitions[index]);
  for (int index : state.transitions) consider(controller_->transitions[index]);
  return earliest;
}

void Animator::Update(float dt) {
  if (updating_ || controller_->states.empty()) return;
  updating_ = true;
  if (!(dt > 0.0f) || !std::isfinite(dt)) dt = 0.0f;
  Check(current_.time, current_.time);
  float remaining = dt;
  // At least one step even for dt 0, so a state just entered fires its events at time 0.
  for (int step = 0; step < MAX_STEPS_PER_UPDATE; ++step) {
    double from = current_.time;
    remaining = Advance(remaining);
    Check(from, current_.time);
    if (remaining <= 0.0f) break;
  }
  updating_ = false;
}

void Animator::Check(double from, double to) {
  for (int taken = 0; taken < MAX_TRANSITIONS_PER_CHECK; ++taken) {
    if (pendingPlay_) {
      int state = *pendingPlay_;
      pendingPlay_.reset();
      Switch(state, 0.0f);
    } else if (const AnimatorTransition* transition = FindTransition(from, to)) {
      Take(*transition);
    } else {
      return;
    }
    from = to = current_.time;  // a state just entered has crossed nothing yet
  }
  if (!warnedLoop_ && (pendingPlay_ || FindTransition(from, to))) {
    warnedLoop_ = true;
    Log::Warning("Animator \"" + controller_->name + "\": more than " + std::to_string(MAX_TRANSITIONS_PER_CHECK) +
                 " transitions at once; do some transitions' conditions hold in a circle?");
  }
}

void Animator::Take(const AnimatorTransition& transition) {
  // Triggers are consumed before the hooks run, so a hook may set the same trigger again.
  for (const AnimatorCondition& condition : transition.conditions) {
    if (controller_->parameters[condition.parameter].type == AnimatorParameterType::Trigger) {
      values_[condition.parameter].boolValue = false;
    }
  }
  Switch(transition.to, transition.duration);
}

void Animator::Switch(int state, float duration) {
  std::array<std::optional<Playing>, 2> stopped;
  if (previous_) stopped[0] = std::exchange(previous_, std::nullopt);  // an interrupted blend ends now
  if (entered_) {
    if (duration > 0.0f) {
      previous_ = current_;
      blendElapsed_ = 0.0f;
      blendDuration_ = duration;
    } else {
      stopped[1] = current_;
    }
  }
  current_ = {state, 0.0};
  entered_ = true;
  startPending_ = true;
  onStateEnter.Raise(*this, InfoOf(current_));
  for (const std::optional<Playing>& playing : stopped) {
    if (playing) onStateExit.Raise(*this, InfoOf(*playing));
  }
}

// Plays up to dt of the current state and answers the time left: some remains when the step
// stopped at an exit time or at an event whose handler opened a transition.
float Animator::Advance(float dt) {
  changed_ = false;
  const AnimatorState& state = StateOf(current_);
  const float speed = SpeedOf(state);
  const double from = current_.time;
  const double full = from + static_cast<double>(dt) * speed / state.duration;
  double to = full;
  if (std::optional<double> exit = EarliestExit(from, full)) to = *exit;
  const double reached = FireEvents(state, from, to, startPending_);
  startPending_ = false;
  current_.time = reached;
  float used = dt;
  if (reached < full && speed > 0.0f) {
    used = std::min(dt, static_cast<float>((reached - from) * state.duration / speed));
  }
  AdvanceBlend(used);
  return dt - used;
}

// Raises the events in (from, to] ([from, to] when the state has just started) and answers where
// it stopped: `to`, or the time of an event after whose handlers a transition or a jump is due (the
// other events at that same time still fire first).
double Animator::FireEvents(const AnimatorState& state, double from, double to, bool includeStart) {
  if (state.events.empty() || to < from) return to;
  std::optional<double> stopAt;
  auto fire = [&](const AnimationEvent& event, double at) -> bool {
    if (at < from || (at == from && !includeStart) || at > to) return true;
    if (stopAt && at > *stopAt) return false;
    current_.time = at;
    onEvent.Raise(*this, event);
    if (!stopAt && changed_ && (pendingPlay_ || FindTransition(from, at))) stopAt = at;
    return true;
  };
  if (!state.loop) {
    for (const AnimationEvent& event : state.events) {
      if (!fire(event, event.time)) break;
    }
  } else {
    double lastLoop = std::floor(to);
    double loop = std::max(std::floor(from), lastLoop - MAX_EVENT_LOOPS_PER_STEP);
    bool going = true;
    for (; going && loop <= lastLoop; loop += 1.0) {
      for (const AnimationEvent& event : state.events) {
        if (!(going = fire(event, loop + event.time))) break;
      }
    }
  }
  return stopAt ? *stopAt : to;
}

void Animator::AdvanceBlend(float dt) {
  if (!previous_) return;
  const AnimatorState& state = StateOf(*previous_);
  previous_->time += static_cast<double>(dt) * SpeedOf(state) / state.duration;
  blendElapsed_ += dt;
  if (blendElapsed_ >= blendDuration_) {
    Playing ended = *std::exchange(previous_, std::nullopt);
    onStateExit.Raise(*this, InfoOf(ended));
  }
}

glm::vec3 Animator::Offset(const Playing& playing, int channel) const {
  const AnimatorState& state = StateOf(playing);
  int track = state.channelTracks[channel];
  if (track < 0) return Neutral(controller_->channels[channel].property);
  // Track keys are in fractions of the state: a loop repeats them, a finished state holds the end.
  float time = state.loop ? static_cast<float>(playing.time - std::floor(playing.time))
                          : static_cast<float>(std::clamp(playing.time, 0.0, 1.0));
  const auto& curves = state.tracks[track].curves;
  return {curves[0].Evaluate(time), curves[1].Evaluate(time), curves[2].Evaluate(time)};
}

void Animator::ApplyPose(PoseTarget& target) const {
  if (controller_->states.empty()) return;
  const float weight = previous_ ? std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f) : 1.0f;
  for (std::size_t i = 0; i < controller_->channels.size(); ++i) {
    const int channel = static_cast<int>(i);
    glm::vec3 offset = Offset(current_, channel);
    if (previous_) offset = glm::mix(Offset(*previous_, channel), offset, weight);
    const PoseChannel& pose = controller_->channels[i];
    const Rest& rest = rest_[i];
    switch (pose.property) {
      case PoseProperty::Position:
        target.SetLocalPosition(pose.node, rest.vector + offset);
        break;
      case PoseProperty::Rotation:
        target.SetLocalRotation(pose.node, rest.rotation * glm::quat(glm::radians(offset)));
        break;
      case PoseProperty::Scale:
        target.SetLocalScale(pose.node, rest.vector * offset);
        break;
    }
  }
}

void Animator::SetRest(std::string_view node, PoseProperty property, const glm::vec3& vector,
                       const glm::quat& rotation) {
  for (std::size_t i = 0; i < controller_->channels.size(); ++i) {
    if (controller_->channels[i].node == node && controller_->channels[i].property == property) {
      rest_[i] = {vector, rotation};
    }
  }
}

void Animator::SetRestPosition(std::string_view node, const glm::vec3& position) {
  SetRest(node, PoseProperty::Position, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void Animator::SetRestRotation(std::string_view node, const glm::quat& rotation) {
  SetRest(node, PoseProperty::Rotation, glm::vec3(0.0f), rotation);
}

void Animator::SetRestScale(std::string_view node, const glm::vec3& scale) {
  SetRest(node, PoseProperty::Scale, scale, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace lf
