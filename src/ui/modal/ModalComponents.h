// Registration of the modal screens.
#pragma once

namespace lf {

class ComponentRegistry;

// "UIRestScreen", "UICutsceneScreen", "UIFadeScreen", "UIConfirmDialog".
void RegisterModalComponents(ComponentRegistry& registry);

}  // namespace lf
