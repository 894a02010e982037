// Hooks on animator states that report to a unit's view: the attack hook (states tagged "Attack",
// nested states counted so that a combo reports one attack from its first enter to its last exit)
// and the hit hook (states tagged "Hit"). A hook without a view does nothing.
#pragma once

#include <string>

#include "platform/events/Event.h"
#include "platform/scene/Weak.h"

namespace lf {

class Animator;
class AnimatorStateInfo;
class UnitView;

class AnimationStateBehaviour {
 public:
  explicit AnimationStateBehaviour(std::string tag) : tag_(std::move(tag)) {}
  virtual ~AnimationStateBehaviour() = default;
  AnimationStateBehaviour(const AnimationStateBehaviour&) = delete;
  AnimationStateBehaviour& operator=(const AnimationStateBehaviour&) = delete;

  // Attaches the hook to the animator's states that carry its tag.
  void Attach(Animator& animator);
  const std::string& tag() const { return tag_; }

  Weak<UnitView> view;

  virtual void OnStateEnter() = 0;
  virtual void OnStateExit() = 0;

 private:
  std::string tag_;
  Subscription enter_;
  Subscription exit_;
};

class AttackStateBehaviour : public AnimationStateBehaviour {
 public:
  static constexpr const char* TAG = "Attack";
  AttackStateBehaviour() : AnimationStateBehaviour(TAG) {}

  // If attackCounts is 0, view.OnAttackState(true); then attackCounts += 1.
  void OnStateEnter() override;
  // attackCounts −= 1; at 0, view.OnAttackState(false).
  void OnStateExit() override;

  int attackCounts = 0;
};

class HitStateBehaviour : public AnimationStateBehaviour {
 public:
  static constexpr const char* TAG = "Hit";
  HitStateBehaviour() : AnimationStateBehaviour(TAG) {}

  void OnStateEnter() override;
  void OnStateExit() override;
};

}  // namespace lf
