// What the floor driver asks of the hero's side: make the hero's object and give it its saved
// record. The hero spawner and hero controller fill it in; without one the driver makes a bare node.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/data/Data.h"

namespace lf {

class Node;

class LevelHeroSpawner {
 public:
  virtual ~LevelHeroSpawner() = default;
  // A new hero object of that type at the placement; nullptr when none can be made.
  virtual Node* SpawnHero(int heroType, const glm::vec3& position, const glm::quat& rotation) = 0;
  // The record of a hero for a game started on floor `floor` (its pending arrival from the floor
  // above is set by the driver); false leaves the driver's bare record.
  virtual bool CreateHero(int /*floor*/, Data::Hero& /*hero*/) { return false; }
  // Binds the spawned hero to its saved record, which outlives the scene.
  virtual void InitHero(Node& hero, Data::Hero& data) = 0;
};

}  // namespace lf
