/*
 * Ties component types to the names that templates use, and test-builds the units' templates to
 * collect their content errors. The check looks types up in the registry it is given, so
 * registration has to come first.
 */
#include "units/registration/UnitComponents.h"

#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Template.h"
#include "platform/store/MemoryStore.h"
#include "units/combat/UnitController.h"
#include "units/movement/AgentMovement.h"
#include "units/projectiles/AreaEffect.h"
#include "units/projectiles/Arrow.h"
#include "units/projectiles/Missile.h"
#include "units/status/StatusEffectsController.h"
#include "units/unit_view/CorpseAnimation.h"
#include "units/unit_view/UnitView.h"

namespace lf {

void RegisterUnitComponents(ComponentRegistry& registry) {
  registry.Register<UnitController>("UnitController");
  registry.Register<StatusEffectsController>("StatusEffectsController");
  registry.Register<Movement>("Movement");
  registry.Register<AgentMovement>("AgentMovement");
  registry.Register<StaticMovement>("StaticMovement");
  registry.Register<UnitView>("UnitView");
  registry.Register<UnitAnimation>("UnitAnimation");
  registry.Register<CorpseAnimation>("CorpseAnimation");
  registry.Register<Arrow>("Arrow");
  registry.Register<Missile>("Missile");
  registry.Register<Grenade>("Grenade");
  registry.Register<DamageAreaEffect>("DamageAreaEffect");
  registry.Register<StatusAreaEffect>("StatusAreaEffect");
  registry.Register<ExplosionAreaEffect>("ExplosionAreaEffect");
}

std::vector<std::string> ValidateUnitTemplates(Resources& resources, const ComponentRegistry& registry) {
  std::vector<std::string> problems;
  MemoryStore store;
  // A runtime of its own, backed by a store in memory, gives the templates a scene to be built in.
  Runtime runtime(store, resources, registry);
  for (const std::string& path : resources.List("templates", ".json")) {
    const std::string name = path.substr(std::string("templates/").size());
    // rfind at position 0 matches only a leading prefix: "ArenaGate" is checked, "OldUnit" is
    // passed over.
    if (name.rfind("Unit", 0) != 0 && name.rfind("Arena", 0) != 0) continue;
    // Fresh for each template, or earlier errors would be added to problems again.
    JsonErrors errors;
    TemplateBuilder builder(runtime.scene(), registry, resources);
    // Only the errors matter, so a node that was built is destroyed at once.
    if (Node* node = builder.BuildTemplate(name, nullptr, errors)) node->Destroy();
    for (const JsonError& error : errors.all()) problems.push_back(error.ToString());
  }
  runtime.Shutdown();
  return problems;
}

}  // namespace lf
