// Registration of the units' component types under their template names, and the check of the
// units' content (templates whose names start with "Unit" or "Arena") for `lanternfall-tool validate`.
#pragma once

#include <string>
#include <vector>

namespace lf {

class ComponentRegistry;
class Resources;

// "UnitController", "StatusEffectsController", "AgentMovement", "StaticMovement", "Movement",
// "UnitView", "UnitAnimation", "CorpseAnimation", "Arrow", "Missile", "Grenade",
// "DamageAreaEffect", "StatusAreaEffect", "ExplosionAreaEffect".
void RegisterUnitComponents(ComponentRegistry& registry);

// Builds every template "templates/Unit*.json" and "templates/Arena*.json" with the registry and
// returns one line per problem, naming the file and field: among them configurations that would
// divide by zero or never end (a heal or poison with `count` 0, a unit without positive health, a
// projectile without speed). The registry must hold the game's and the units' components.
std::vector<std::string> ValidateUnitTemplates(Resources& resources, const ComponentRegistry& registry);

}  // namespace lf
