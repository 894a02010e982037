// Registration of the modal screens.
#include "ui/modal/ModalComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "ui/modal/UIConfirmDialog.h"
#include "ui/modal/UICutsceneScreen.h"
#include "ui/modal/UIFadeScreen.h"
#include "ui/modal/UIRestScreen.h"

namespace lf {

// Binds the names templates use for the four modal screens to their classes; each string equals
// its class name, and a new modal screen needs its line here.
void RegisterModalComponents(ComponentRegistry& registry) {
  registry.Register<UIRestScreen>("UIRestScreen");
  registry.Register<UICutsceneScreen>("UICutsceneScreen");
  registry.Register<UIFadeScreen>("UIFadeScreen");
  registry.Register<UIConfirmDialog>("UIConfirmDialog");
}

}  // namespace lf
