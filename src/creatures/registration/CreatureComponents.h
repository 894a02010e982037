// Registers the creatures' components (controller, behaviours, actions, views, health bar).
#pragma once

namespace lf {

class ComponentRegistry;

void RegisterCreatureComponents(ComponentRegistry& registry);

}  // namespace lf
