// The heads-up display's component names, as templates write them.
#pragma once

namespace lf {

class ComponentRegistry;

void RegisterHudComponents(ComponentRegistry& registry);

}  // namespace lf
