/*
 * Ties each trigger class to the name it is registered under; renaming one here breaks the match
 * with templates that still use the old name.
 */
#include "scenarios/triggers/TriggerComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "scenarios/triggers/AreaScenarioTrigger.h"
#include "scenarios/triggers/InteractionScenarioTrigger.h"
#include "scenarios/triggers/TrapScenarioTrigger.h"

namespace lf {

void RegisterScenarioTriggerComponents(ComponentRegistry& registry) {
  registry.Register<AreaScenarioTrigger>("AreaScenarioTrigger");
  registry.Register<InteractionScenarioTrigger>("InteractionScenarioTrigger");
  registry.Register<TrapScenarioTrigger>("TrapScenarioTrigger");
}

}  // namespace lf
