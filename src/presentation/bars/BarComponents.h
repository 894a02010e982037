// Registers "DynamicLinearBar" and "DynamicCircleBar".
#pragma once

namespace lf {

class ComponentRegistry;

void RegisterBarComponents(ComponentRegistry& registry);

}  // namespace lf
