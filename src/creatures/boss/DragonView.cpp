/*
 * Keeps the flag even without an animator, then has the pose re-evaluated.
 */
#include "creatures/boss/DragonView.h"

#include "platform/animation/Animator.h"

namespace lf {

void DragonView::Fly(bool value) {
  flying_ = value;
  if (Animator* state = animatorState()) state->SetBool("Fly", value);
  CheckTransitions();
}

}  // namespace lf
