// Registration of the town's components.
#include "platform/scene/ComponentRegistry.h"
#include "town/QuestMarker.h"
#include "town/RestingSpot.h"
#include "town/Town.h"
#include "town/TownController.h"
#include "town/TownDoor.h"
#include "town/TownDungeonEntrance.h"
#include "town/TownDungeonPortal.h"
#include "town/TownLocation.h"
#include "town/TownMiniMapController.h"
#include "town/TownSignpost.h"

namespace lf {

// Binds the town's component classes to the names under which the registry knows them. Each name
// is a string separate from the C++ class, so renaming a class does not change it, while changing
// the string breaks whatever still asks for the old one.
void RegisterTownComponents(ComponentRegistry& registry) {
  registry.Register<TownController>("TownController");
  registry.Register<Town>("Town");
  registry.Register<TownLocation>("TownLocation");
  registry.Register<TownDoor>("TownDoor");
  registry.Register<TownDungeonEntrance>("TownDungeonEntrance");
  registry.Register<TownDungeonQuestEntrance>("TownDungeonQuestEntrance");
  registry.Register<TownDungeonPortal>("TownDungeonPortal");
  // The base class of RestingSpot, registered under its own name as well; its declaration comes in
  // through RestingSpot.h.
  registry.Register<TownInteractableElement>("TownInteractableElement");
  registry.Register<RestingSpot>("RestingSpot");
  registry.Register<TownSignpost>("TownSignpost");
  registry.Register<QuestMarker>("QuestMarker");
  registry.Register<TownMiniMapController>("TownMiniMapController");
}

}  // namespace lf
