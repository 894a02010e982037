// Places a fixed number of animals when the scene starts, each of a template drawn at random, at a
// point of the spawn area, or of the areas taken in turn when there is none.
#pragma once

#include <string>
#include <vector>

#include "core/object/AObject.h"
#include "platform/scene/Weak.h"

namespace lf {

class AnimalArea;
class AnimalController;

class AnimalsManager : public AObject {
 public:
  std::vector<std::string> animalPrefabs;  // templates with an AnimalController
  int population = 0;
  std::vector<std::string> areas;  // node names of AnimalAreas, used in turn
  std::string spawnArea;           // node name; when set every animal goes there

  const std::vector<Weak<AnimalController>>& animals() const { return animals_; }
  // The areas found by name (those that exist), in order.
  std::vector<AnimalArea*> FindAreas() const;
  // Places the population (Start does it once).
  void Populate();

  void Configure(const ComponentConfig& config) override;

 protected:
  void Start() override { Populate(); }

 private:
  AnimalArea* FindArea(const std::string& name) const;
  std::vector<Weak<AnimalController>> animals_;
  int areaIndex_ = 0;
};

}  // namespace lf
