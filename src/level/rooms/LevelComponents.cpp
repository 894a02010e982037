/*
 * Ties each component class of rooms and room elements to the string that names it in templates.
 * Views are registered as types of their own, next to the elements they belong with.
 */
#include "level/rooms/LevelComponents.h"

#include "level/elements/Door.h"
#include "level/elements/Lever.h"
#include "level/elements/Portal.h"
#include "level/elements/RoomElementDoor.h"
#include "level/elements/RoomElementGates.h"
#include "level/elements/RoomElementLight.h"
#include "level/elements/RoomElementPointsArea.h"
#include "level/rooms/Room.h"
#include "platform/scene/ComponentRegistry.h"

namespace lf {

void RegisterLevelComponents(ComponentRegistry& registry) {
  // Each string here equals its class name, but it is matched against content: if a class is
  // renamed, keep its string, or templates that use the old one no longer find the component.
  registry.Register<Room>("Room");
  registry.Register<SpawnSpot>("SpawnSpot");
  registry.Register<Door>("Door");
  registry.Register<DoorView>("DoorView");
  registry.Register<Portal>("Portal");
  registry.Register<PortalView>("PortalView");
  registry.Register<DungeonEntrance>("DungeonEntrance");
  registry.Register<Lever>("Lever");
  registry.Register<LeverView>("LeverView");
  registry.Register<RoomElementDoor>("RoomElementDoor");
  registry.Register<RoomElementGates>("RoomElementGates");
  registry.Register<GatesView>("GatesView");
  registry.Register<RoomElementLight>("RoomElementLight");
  registry.Register<LightView>("LightView");
  registry.Register<RoomElementPointsArea>("RoomElementPointsArea");
}

}  // namespace lf
