/*
 * Binds each concrete NPC component class to the text name it is registered under; the bases
 * NpcController, NpcBehaviour and NpcAction get no entry, so a new subclass needs its own line
 * here.
 */
#include "npcs/NpcComponents.h"

#include "npcs/CitizenController.h"
#include "npcs/CollectorCitizenBehaviour.h"
#include "npcs/DisappearCitizenBehaviour.h"
#include "npcs/NpcRelocationAction.h"
#include "npcs/QuestCitizenBehaviour.h"
#include "platform/scene/ComponentRegistry.h"

namespace lf {

void RegisterNpcComponents(ComponentRegistry& registry) {
  registry.Register<CitizenController>("CitizenController");
  registry.Register<CitizenDefaultBehaviour>("CitizenDefaultBehaviour");
  registry.Register<QuestCitizenBehaviour>("QuestCitizenBehaviour");
  registry.Register<CollectorCitizenBehaviour>("CollectorCitizenBehaviour");
  registry.Register<DisappearCitizenBehaviour>("DisappearCitizenBehaviour");
  registry.Register<NpcRelocationAction>("NpcRelocationAction");
}

}  // namespace lf
