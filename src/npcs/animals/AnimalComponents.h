// Registration of the animals' components.
#pragma once

namespace lf {

class ComponentRegistry;

// "AnimalsManager", "AnimalController", "AnimalArea", "CustomAnimalArea", "AnimalWanderBehaviour".
void RegisterAnimalComponents(ComponentRegistry& registry);

}  // namespace lf
