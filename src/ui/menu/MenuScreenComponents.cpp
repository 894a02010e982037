// Registration of the menu's screens.
#include "ui/menu/MenuScreenComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "ui/menu/UIFinalScreen.h"
#include "ui/menu/UIHeroCustomizationScreen.h"
#include "ui/menu/UIMainScreen.h"
#include "ui/menu/UISettingsScreen.h"
#include "ui/menu/UIWindowFitController.h"

namespace lf {

// Binds the menu's four screens and its window fitter to string names in the given registry. The
// strings repeat the class names but are independent of them, so renaming a class does not change
// its registered name.
void RegisterMenuScreenComponents(ComponentRegistry& registry) {
  registry.Register<UIMainScreen>("UIMainScreen");
  registry.Register<UIHeroCustomizationScreen>("UIHeroCustomizationScreen");
  registry.Register<UISettingsScreen>("UISettingsScreen");
  registry.Register<UIFinalScreen>("UIFinalScreen");
  registry.Register<UIWindowFitController>("UIWindowFitController");
}

}  // namespace lf
