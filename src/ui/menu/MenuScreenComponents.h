// Registration of the menu's screens.
#pragma once

namespace lf {

class ComponentRegistry;

// "UIMainScreen", "UIHeroCustomizationScreen", "UISettingsScreen", "UIFinalScreen".
void RegisterMenuScreenComponents(ComponentRegistry& registry);

}  // namespace lf
