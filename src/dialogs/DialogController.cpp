// The base conversation: no lines.
#include "dialogs/DialogController.h"

namespace lf {

bool DialogController::InitDialog(Node& /*hero*/) { return Begin(); }

Dialog DialogController::GetDialog() {
  FinishDialog();
  return Dialog::Empty();
}

void DialogController::FinishDialog() {
  // A conversation ends once: a screen asking again past the end raises nothing more.
  if (!talking_) return;
  talking_ = false;
  onDialogFinish.Raise(*this);
}

}  // namespace lf
