// Plays one animator controller: parameters, transitions, state hooks, timed events and poses.
// The timing rules (when transitions are checked, which events fire, hook order) are described in
// docs/animators.md; the short version is on Update.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/PoseTarget.h"
#include "platform/events/Event.h"

namespace lf {

// A view of a playing state. Valid while the controller lives.
class AnimatorStateInfo {
 public:
  AnimatorStateInfo(const AnimatorState* state, double normalizedTime)
      : state_(state), normalizedTime_(normalizedTime) {}

  const std::string& name() const;
  bool IsName(std::string_view stateName) const { return name() == stateName; }
  bool IsTag(std::string_view tag) const { return state_ && state_->HasTag(tag); }
  const std::vector<std::string>& tags() const;
  // Fractions of the duration played since the state was entered: 2.25 is a quarter into the third
  // loop; a state that does not loop goes on counting past 1 while it holds its last pose.
  float normalizedTime() const { return static_cast<float>(normalizedTime_); }
  float length() const { return state_ ? state_->duration : 0.0f; }  // seconds at speed 1
  bool loop() const { return state_ && state_->loop; }
  const AnimatorState* state() const { return state_; }

 private:
  const AnimatorState* state_;
  double normalizedTime_;
};

class Animator {
 public:
  // Starts in the controller's default state, whose enter hook runs in the first Update.
  explicit Animator(std::shared_ptr<const AnimatorController> controller);
  Animator(const Animator&) = delete;
  Animator& operator=(const Animator&) = delete;

  // Raised with the animator first. A state's enter comes before the exit of the state it
  // replaces. Handlers may set parameters, Play or Reset: the machine takes those changes at its
  // next check, still inside the same Update. Update called from a handler does nothing.
  Event<Animator&, const AnimatorStateInfo&> onStateEnter;
  Event<Animator&, const AnimatorStateInfo&> onStateExit;
  Event<Animator&, const AnimationEvent&> onEvent;

  // Parameters by name. A name the controller lacks, or of another type, logs one warning per name
  // and is ignored (getters answer false or 0). A set trigger stays set until a transition that
  // tests it is taken (which clears it) or ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  bool HasParameter(std::string_view name) const { return controller_->FindParameter(name).has_value(); }

  // One frame: check transitions (so parameters set before this call act now, enter hooks
  // included), then advance the current state by dt × speed, firing each event whose time is
  // crossed, in time order and across loop wraps, and stopping at an exit time that lets a
  // transition go to take it and play the rest of dt in the new state; transitions are checked
  // again after each such step and after any handler changed something.
  void Update(float dt);

  // Jumps to a state at the next check (the next Update, or at once inside one), without blending.
  // False (and a warning) for a state the controller lacks.
  bool Play(std::string_view state);
  // Parameters back to their defaults, triggers cleared, and a jump to the default state.
  void Reset();

  // The state most recently entered (while blending, the one blending in).
  AnimatorStateInfo GetCurrentStateInfo() const;
  // The state blending out, while a transition with a duration runs.
  std::optional<AnimatorStateInfo> GetPreviousStateInfo() const;
  bool IsInTransition() const { return previous_.has_value(); }

  // The node's rest pose, to which state offsets apply (identity until set). Channels nobody moves
  // are ignored; see controller().channels for those that are.
  void SetRestPosition(std::string_view node, const glm::vec3& position);
  void SetRestRotation(std::string_view node, const glm::quat& rotation);
  void SetRestScale(std::string_view node, const glm::vec3& scale);

  // Sends every channel's value: the rest pose moved by the current state's tracks, blended
  // linearly from the previous state's during a transition; a state without a track for a
  // channel holds it at rest.
  void ApplyPose(PoseTarget& target) const;

  const AnimatorController& controller() const { return *controller_; }

 private:
  struct Playing {
    int state = 0;
    double time = 0.0;  // normalised: fractions of the duration since entering
  };
  struct Value {
    bool boolValue = false;  // bools and triggers
    int intValue = 0;
    float floatValue = 0.0f;
  };
  struct Rest {
    glm::vec3 vector;
    glm::quat rotation;
  };

  const AnimatorState& StateOf(const Playing& playing) const { return controller_->states[playing.state]; }
  AnimatorStateInfo InfoOf(const Playing& playing) const { return {&StateOf(playing), playing.time}; }
  std::optional<int> Parameter(std::string_view name, AnimatorParameterType type) const;
  void ResetValues();
  void SetRest(std::string_view node, PoseProperty property, const glm::vec3& vector, const glm::quat& rotation);

  float SpeedOf(const AnimatorState& state) const;
  bool Holds(const AnimatorCondition& condition) const;
  bool Allows(const AnimatorTransition& transition, double from, double to) const;
  const AnimatorTransition* FindTransition(double from, double to) const;
  std::optional<double> EarliestExit(double from, double to) const;

  void Check(double from, double to);
  void Take(const AnimatorTransition& transition);
  void Switch(int state, float duration);
  float Advance(float dt);
  double FireEvents(const AnimatorState& state, double from, double to, bool includeStart);
  void AdvanceBlend(float dt);
  glm::vec3 Offset(const Playing& playing, int channel) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Value> values_;
  std::vector<Rest> rest_;  // per channel
  Playing current_;
  bool entered_ = false;      // the current state's enter hook has run
  bool startPending_ = true;  // events at the current state's time 0 have not fired yet
  std::optional<Playing> previous_;
  float blendElapsed_ = 0.0f;
  float blendDuration_ = 0.0f;
  std::optional<int> pendingPlay_;
  bool updating_ = false;
  bool changed_ = false;  // a parameter, Play or Reset changed since the last advance began
  bool warnedLoop_ = false;
  mutable std::vector<std::string> warned_;
};

}  // namespace lf
