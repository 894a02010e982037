// What the floor driver asks of the player controller: bind the hero to input and screens, place it
// in a location, and tell when the player quits to the menu.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/events/Event.h"

namespace lf {

class Location;
class Node;

class LevelPlayerController {
 public:
  virtual ~LevelPlayerController() = default;
  virtual void Init(Node& hero) = 0;
  // Moves the hero to the placement and tells the location its hero (Location::SetHero).
  virtual void InitLocation(Location& location, const glm::vec3& position, const glm::quat& rotation) = 0;

  Event<> onQuit;  // the player asked to leave to the menu
};

}  // namespace lf
