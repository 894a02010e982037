/*
 * Passes an animator's state changes on to a unit's view, filtered by tag. Attach must run before
 * a hook hears anything, and its handlers capture the hook itself, so the hook must stay in place
 * while subscribed.
 */
#include "units/unit_view/AnimationStateBehaviour.h"

#include "platform/animation/Animator.h"
#include "units/unit_view/UnitView.h"

namespace lf {

void AnimationStateBehaviour::Attach(Animator& animator) {
  enter_ = animator.onStateEnter.Subscribe([this](Animator&, const AnimatorStateInfo& state) {
    if (state.IsTag(tag_)) OnStateEnter();
  });
  exit_ = animator.onStateExit.Subscribe([this](Animator&, const AnimatorStateInfo& state) {
    if (state.IsTag(tag_)) OnStateExit();
  });
}

void AttackStateBehaviour::OnStateEnter() {
  UnitView* unitView = view.Get();
  if (!unitView) return;
  // Two overlapping states count 1, 2, 1, 0, so the view hears true once and false once.
  if (attackCounts == 0) unitView->OnAttackState(true);
  attackCounts += 1;
}

void AttackStateBehaviour::OnStateExit() {
  UnitView* unitView = view.Get();
  if (!unitView) return;
  attackCounts -= 1;
  if (attackCounts == 0) unitView->OnAttackState(false);
}

void HitStateBehaviour::OnStateEnter() {
  if (UnitView* unitView = view.Get()) unitView->OnHitState(true);
}

void HitStateBehaviour::OnStateExit() {
  if (UnitView* unitView = view.Get()) unitView->OnHitState(false);
}

}  // namespace lf
