// Registers the scenario triggers that templates may carry.
#pragma once

namespace lf {

class ComponentRegistry;

// "AreaScenarioTrigger", "InteractionScenarioTrigger", "TrapScenarioTrigger".
void RegisterScenarioTriggerComponents(ComponentRegistry& registry);

}  // namespace lf
