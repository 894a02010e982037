// The screen framework's and the screens' component names, as templates write them.
#include "ui/registration/UiScreenComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "ui/framework/UIActionButton.h"
#include "ui/framework/UIAlphaAnimation.h"
#include "ui/framework/UIBlinkAnimation.h"
#include "ui/framework/UIBlinkButton.h"
#include "ui/framework/UICanvasController.h"
#include "ui/framework/UICanvasScalerController.h"
#include "ui/framework/UIFadeAnimation.h"
#include "ui/framework/UIMoveAnimation.h"
#include "ui/framework/UINavigationController.h"
#include "ui/framework/UISafeAreaController.h"
#include "ui/framework/UIStateButton.h"
#include "ui/framework/UIToggleImageButton.h"
#include "ui/framework/UIToggleStageButton.h"
#include "ui/hud/HudComponents.h"
#include "ui/inventory/InventoryComponents.h"
#include "ui/modal/ModalComponents.h"
#include "ui/preview/ScreensPreviewController.h"
#include "ui/screens/UIDefeatScreen.h"
#include "ui/screens/UIPauseScreen.h"

namespace lf {

// Fills the registry with the component names that templates of the screen framework and the
// screens refer to. The framework's controllers, animations and buttons and the pause, defeat and
// preview classes are listed directly; the display, modal and inventory groups add their own lists
// through the three calls at the end. Each string here matches its class name, but templates
// depend on the string, so renaming a class must not change it unless the templates change too.
void RegisterUiScreenComponents(ComponentRegistry& registry) {
  registry.Register<UICanvasController>("UICanvasController");
  registry.Register<UINavigationController>("UINavigationController");
  registry.Register<UIAlphaAnimation>("UIAlphaAnimation");
  registry.Register<UIFadeAnimation>("UIFadeAnimation");
  registry.Register<UIMoveAnimation>("UIMoveAnimation");
  registry.Register<UIBlinkAnimation>("UIBlinkAnimation");
  registry.Register<UICustomButton>("UICustomButton");
  registry.Register<UIActionButton>("UIActionButton");
  registry.Register<UIBlinkButton>("UIBlinkButton");
  registry.Register<UIStateButton>("UIStateButton");
  registry.Register<UIToggleImageButton>("UIToggleImageButton");
  registry.Register<UIToggleStageButton>("UIToggleStageButton");
  registry.Register<UISafeAreaController>("UISafeAreaController");
  registry.Register<UICanvasScalerController>("UICanvasScalerController");
  registry.Register<UIPauseScreen>("UIPauseScreen");
  registry.Register<UIDefeatScreen>("UIDefeatScreen");
  // The preview driver is registered with the rest, so a template can name it like them.
  registry.Register<ScreensPreviewController>("ScreensPreviewController");
  RegisterHudComponents(registry);
  // Adds the rest, cutscene, fade and confirmation screens; a new modal screen is added there and
  // not here.
  RegisterModalComponents(registry);
  RegisterInventoryComponents(registry);
}

}  // namespace lf
