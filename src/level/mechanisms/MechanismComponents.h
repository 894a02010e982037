// Registers the quest room mechanisms and their views as template component types.
#pragma once

namespace lf {

class ComponentRegistry;

// "QuestRoomLever", "QuestRoomLeverView", "QuestRoomBlock", "QuestRoomBlockView", "QuestRoomGateway",
// "QuestRoomGatewayLevers", "QuestRoomPlatform", "QuestRoomWater", "QuestRoomTrapFlame",
// "QuestRoomTrapFlameView", "QuestRoomTrapSpikes", "QuestRoomTrapSpikesView", "QuestRoomTrapLava",
// "QuestRoomTrapDarts", "QuestRoomTrapDartsView".
void RegisterMechanismComponents(ComponentRegistry& registry);

}  // namespace lf
