// Registers the creatures' components (controller, behaviours, actions, views, health bar) and
// checks the creature content.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lf {

class ComponentRegistry;
class Resources;

// "CreatureController", "CreatureDefaultBehaviour", "CreatureBossStageBehaviour", the nine basic
// and nine special "Creature…Action"s, the boss actions "DragonFlyAttackAction",
// "DragonMassiveAttackAction" and "ReaperSpecialAttackAction", "CreatureView", "DragonView",
// "ReaperView", "CreatureHealthBar", "CreatureAttackEffect", "CreatureParticleAttackEffect".
void RegisterCreatureComponents(ComponentRegistry& registry);

// One line per problem, naming file and field: the enemy catalogue and the balance table, and
// every templates/Creature*.json whose root has a CreatureController (its behaviour's lists and
// weights, the templates its parts name, the animator states its actions need). Errors of the
// template build itself (an unknown enemy id among them) come from the generic template check.
// `itemExists` (when given) tells whether a loot entry names a catalogue item or an item template.
std::vector<std::string> ValidateCreatureContent(Resources& resources, const ComponentRegistry& registry,
                                                 const std::function<bool(std::string_view)>& itemExists = {});

}  // namespace lf
