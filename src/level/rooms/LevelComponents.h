// Registers the component types of rooms and room elements with their template names.
#pragma once

namespace lf {

class ComponentRegistry;

// "Room", "SpawnSpot", "Door", "DoorView", "Portal", "PortalView", "DungeonEntrance", "Lever",
// "LeverView", "RoomElementDoor", "RoomElementGates", "GatesView", "RoomElementLight", "LightView",
// "RoomElementPointsArea".
void RegisterLevelComponents(ComponentRegistry& registry);

}  // namespace lf
