// The provider's topic.
#include "dialogs/PuppetDialogController.h"

namespace lf {

bool PuppetDialogController::InitDialog(Node& /*hero*/) {
  if (!topicProvider) return false;
  return BeginTopic(topicProvider->GetTopic());
}

}  // namespace lf
