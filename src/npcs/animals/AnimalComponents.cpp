/*
 * Enters the animal components in the registry under string names that match their class names.
 * The plain area and its custom subclass are separate entries, so either can be named.
 */
#include "npcs/animals/AnimalComponents.h"

#include "npcs/animals/AnimalArea.h"
#include "npcs/animals/AnimalController.h"
#include "npcs/animals/AnimalWanderBehaviour.h"
#include "npcs/animals/AnimalsManager.h"
#include "platform/scene/ComponentRegistry.h"

namespace lf {

void RegisterAnimalComponents(ComponentRegistry& registry) {
  registry.Register<AnimalsManager>("AnimalsManager");
  registry.Register<AnimalController>("AnimalController");
  registry.Register<AnimalArea>("AnimalArea");
  registry.Register<CustomAnimalArea>("CustomAnimalArea");
  registry.Register<AnimalWanderBehaviour>("AnimalWanderBehaviour");
}

}  // namespace lf
