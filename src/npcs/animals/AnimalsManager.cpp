// Placing animals.
#include "npcs/animals/AnimalsManager.h"

#include "npcs/animals/AnimalArea.h"
#include "npcs/animals/AnimalController.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"

namespace lf {

// Null for an empty name, a missing node or a node without an AnimalArea; callers treat these
// alike.
AnimalArea* AnimalsManager::FindArea(const std::string& name) const {
  if (name.empty()) return nullptr;
  Node* found = runtime().scene().FindNode(name);
  return found ? found->GetComponent<AnimalArea>() : nullptr;
}

std::vector<AnimalArea*> AnimalsManager::FindAreas() const {
  std::vector<AnimalArea*> found;
  for (const std::string& name : areas) {
    if (AnimalArea* area = FindArea(name)) found.push_back(area);
  }
  return found;
}

void AnimalsManager::Populate() {
  // Drops only the weak references; animals placed earlier stay in the scene.
  animals_.clear();
  AnimalArea* single = FindArea(spawnArea);
  const std::vector<AnimalArea*> list = FindAreas();
  // A spawnArea that is not found falls back to the areas list. Past this check there is a
  // template to draw and, without a single area, a non-empty list, which the modulo below needs.
  if (animalPrefabs.empty() || (!single && list.empty())) {
    if (population > 0) Log::Info("AnimalsManager: no animals or no areas");
    return;
  }
  int placed = 0;
  // Every attempt counts, so a template that makes nothing cannot keep the loop going.
  for (int attempt = 0; attempt < population; ++attempt) {
    AnimalArea* area = single;
    // With two areas, successive attempts use 0, 1, 0 and so on. The index also advances when an
    // attempt yields no animal, and it carries over to a later Populate.
    if (!area) area = list[static_cast<std::size_t>(areaIndex_++ % static_cast<int>(list.size()))];
    const glm::vec3 point = area->GetPoint();
    const std::string& prefab =
        animalPrefabs[static_cast<std::size_t>(runtime().random().Range(0, static_cast<int>(animalPrefabs.size())))];
    Node* copy = runtime().Instantiate(prefab, point);
    AnimalController* animal = copy ? copy->GetComponent<AnimalController>() : nullptr;
    if (!animal) {
      Log::Info("AnimalsManager: \"" + prefab + "\" is no animal");
      continue;
    }
    // Init hands over the manager and starts the behaviour, so only initialised animals enter the
    // list.
    animal->Init(*this);
    animals_.emplace_back(animal);
    ++placed;
  }
}

void AnimalsManager::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  // Names are appended, here and for areas, while population and spawnArea are replaced.
  f.Array("animalPrefabs", [&](const JsonReader& name, std::size_t) { animalPrefabs.push_back(name.AsString()); });
  population = f.Int("population", population);
  f.Array("areas", [&](const JsonReader& name, std::size_t) { areas.push_back(name.AsString()); });
  spawnArea = f.String("spawnArea", spawnArea);
}

}  // namespace lf
