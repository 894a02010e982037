// Registers the component types of the core folder with their template names.
#pragma once

namespace lf {

class ComponentRegistry;

void RegisterCoreComponents(ComponentRegistry& registry);

}  // namespace lf
