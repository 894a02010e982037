// Registers the screen framework's and the screens' component types by name.
#pragma once

namespace lf {

class ComponentRegistry;

void RegisterUiScreenComponents(ComponentRegistry& registry);

}  // namespace lf
