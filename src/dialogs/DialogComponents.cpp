// Registration of the conversation controllers.
#include "dialogs/DefaultDialogController.h"
#include "dialogs/PuppetDialogController.h"
#include "dialogs/QuestDialogController.h"
#include "dialogs/PhrasesDialogController.h"
#include "platform/scene/ComponentRegistry.h"

namespace lf {

// Ties each conversation controller to the string it is registered under. The strings are written
// out by hand, so renaming a class leaves its registered name as it was.
void RegisterDialogComponents(ComponentRegistry& registry) {
  registry.Register<DefaultDialogController>("DefaultDialogController");
  registry.Register<QuestDialogController>("QuestDialogController");
  registry.Register<PhrasesDialogController>("PhrasesDialogController");
  registry.Register<PuppetDialogController>("PuppetDialogController");
}

}  // namespace lf
