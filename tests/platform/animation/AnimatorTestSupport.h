// Helpers for the animator tests: controllers from JSON text and a recorder of hooks and events.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerReader.h"

namespace lf::test {

inline std::shared_ptr<const AnimatorController> MakeController(const std::string& text) {
  JsonErrors errors;
  std::optional<AnimatorController> controller = ParseAnimatorController(text, "animators/Test.json", errors);
  EXPECT_TRUE(controller.has_value()) << errors.First();
  return std::make_shared<const AnimatorController>(controller ? std::move(*controller) : AnimatorController{});
}

// Lines like "enter Attack", "exit Idle" and "OnHit(0) Attack@0.5" (the event's state and its
// normalised time when it was raised), in the order the animator raised them.
class AnimatorRecorder {
 public:
  explicit AnimatorRecorder(Animator& animator) {
    subscriptions_.Add(animator.onStateEnter.Subscribe(
        [this](Animator&, const AnimatorStateInfo& state) { lines_.push_back("enter " + state.name()); }));
    subscriptions_.Add(animator.onStateExit.Subscribe(
        [this](Animator&, const AnimatorStateInfo& state) { lines_.push_back("exit " + state.name()); }));
    subscriptions_.Add(animator.onEvent.Subscribe([this](Animator& sender, const AnimationEvent& event) {
      AnimatorStateInfo state = sender.GetCurrentStateInfo();
      std::ostringstream line;
      line << event.function << "(" << event.argument << ") " << state.name() << "@" << state.normalizedTime();
      lines_.push_back(line.str());
    }));
  }

  // The lines recorded since the last call.
  std::vector<std::string> Take() { return std::exchange(lines_, {}); }

 private:
  std::vector<std::string> lines_;
  SubscriptionSet subscriptions_;
};

using Lines = std::vector<std::string>;

}  // namespace lf::test
