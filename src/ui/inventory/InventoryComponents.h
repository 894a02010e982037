// The item widgets' and the inventory and stats-points screens' component names, as templates
// write them.
#pragma once

namespace lf {

class ComponentRegistry;

void RegisterInventoryComponents(ComponentRegistry& registry);

}  // namespace lf
