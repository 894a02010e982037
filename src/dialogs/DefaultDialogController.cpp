// A random topic.
#include "dialogs/DefaultDialogController.h"

#include "platform/random/Random.h"
#include "platform/scene/Runtime.h"

namespace lf {

bool DefaultDialogController::InitDialog(Node& /*hero*/) {
  // An empty topic list is turned away before the draw, which would have no index to pick from.
  if (!config || config->topics.empty()) return false;
  return BeginTopic(runtime().random().Range(0, static_cast<int>(config->topics.size())));
}

}  // namespace lf
