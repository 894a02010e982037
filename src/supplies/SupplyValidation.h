// Checks of the supplies' references for `lanternfall-tool validate`: what the catalogue's own
// checks (items/validation) cannot see without building templates.
#pragma once

#include <string>
#include <vector>

namespace lf {

class Runtime;
struct ItemsConfig;

// Every scroll's `teleportEffect` is a template with a TeleportEffect, every horn's `prefab` a
// template with an NpcController. Templates are built in `runtime`'s scene and destroyed again.
// One line per fault, naming the catalogue entry and the field.
std::vector<std::string> ValidateSupplyContent(Runtime& runtime, const ItemsConfig& catalogue);

}  // namespace lf
