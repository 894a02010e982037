// What the room scenarios do alike when they lay a room out or save it: an item made at a spot and
// added to the room, and the room's living monsters as saved elements.
#pragma once

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/data/Data.h"

namespace lf {

class Item;
class Room;
class SpawnSpot;

namespace placement {

// A copy of the item template (or catalogue entry) at the placement, added to the room; nullptr
// (logged by the maker) when the name makes nothing.
Item* AddItemAt(Room& room, const std::string& name, const glm::vec3& position, const glm::quat& rotation,
                bool withEffect);
Item* AddItemAt(Room& room, const std::string& name, const SpawnSpot& spot, bool withEffect);
// The point of `points` nearest to `target`; `target` itself when there is none.
glm::vec3 NearestPoint(const std::vector<glm::vec3>& points, const glm::vec3& target);
// One element per living creature of the room: template name, position, rotation.
std::vector<Data::Scenario::Element> SaveCreatures(Room& room);

}  // namespace placement
}  // namespace lf
