/*
 * Ties the component names used in templates to the C++ classes of the quest room mechanisms, so
 * that a template naming one of them can be built. Levers, blocks and the flame, spikes and darts
 * traps have a second entry for their view.
 */
#include "level/mechanisms/MechanismComponents.h"

#include "level/mechanisms/QuestRoomBlock.h"
#include "level/mechanisms/QuestRoomGateway.h"
#include "level/mechanisms/QuestRoomGatewayLevers.h"
#include "level/mechanisms/QuestRoomLever.h"
#include "level/mechanisms/QuestRoomPlatform.h"
#include "level/mechanisms/QuestRoomTrapDarts.h"
#include "level/mechanisms/QuestRoomTrapFlame.h"
#include "level/mechanisms/QuestRoomTrapLava.h"
#include "level/mechanisms/QuestRoomTrapSpikes.h"
#include "level/mechanisms/QuestRoomWater.h"
#include "platform/scene/ComponentRegistry.h"

namespace lf {

// The strings are the link to the template data, so renaming a class must leave its string alone
// unless the templates change too. A new mechanism needs its include and its entry here.
void RegisterMechanismComponents(ComponentRegistry& registry) {
  registry.Register<QuestRoomLever>("QuestRoomLever");
  registry.Register<QuestRoomLeverView>("QuestRoomLeverView");
  registry.Register<QuestRoomBlock>("QuestRoomBlock");
  registry.Register<QuestRoomBlockView>("QuestRoomBlockView");
  registry.Register<QuestRoomGateway>("QuestRoomGateway");
  registry.Register<QuestRoomGatewayLevers>("QuestRoomGatewayLevers");
  registry.Register<QuestRoomPlatform>("QuestRoomPlatform");
  registry.Register<QuestRoomWater>("QuestRoomWater");
  registry.Register<QuestRoomTrapFlame>("QuestRoomTrapFlame");
  registry.Register<QuestRoomTrapFlameView>("QuestRoomTrapFlameView");
  registry.Register<QuestRoomTrapSpikes>("QuestRoomTrapSpikes");
  registry.Register<QuestRoomTrapSpikesView>("QuestRoomTrapSpikesView");
  registry.Register<QuestRoomTrapLava>("QuestRoomTrapLava");
  registry.Register<QuestRoomTrapDarts>("QuestRoomTrapDarts");
  registry.Register<QuestRoomTrapDartsView>("QuestRoomTrapDartsView");
}

}  // namespace lf
