/*
 * Helpers shared by the room scenarios for putting items into a room, choosing a nearest point and
 * turning living monsters into saved elements. They keep no state of their own.
 */
#include "scenarios/combat/ScenarioPlacement.h"

#include <glm/geometric.hpp>

#include "level/rooms/Room.h"
#include "level/rooms/SpawnSpot.h"
#include "loot/world/Item.h"
#include "loot/world/LocationItems.h"
#include "loot/world/WorldItems.h"
#include "units/combat/UnitController.h"

namespace lf::placement {

Item* AddItemAt(Room& room, const std::string& name, const glm::vec3& position, const glm::quat& rotation,
                bool withEffect) {
  if (name.empty()) return nullptr;
  WorldItems* maker = WorldItems::Find(room.runtime());
  Item* item = maker ? maker->Instantiate(name, position, rotation) : nullptr;
  // Making the item is not enough: it must also be added to the room's LocationItems, which
  // happens only if the maker produced one.
  if (item) LocationItems::Of(room).AddItem(*item, withEffect);
  return item;
}

Item* AddItemAt(Room& room, const std::string& name, const SpawnSpot& spot, bool withEffect) {
  return AddItemAt(room, name, spot.position(), spot.rotation(), withEffect);
}

glm::vec3 NearestPoint(const std::vector<glm::vec3>& points, const glm::vec3& target) {
  glm::vec3 best = target;
  // A negative value marks that no point has been taken yet, as a squared distance cannot be below
  // zero.
  float bestDistance = -1.0f;
  for (const glm::vec3& point : points) {
    const glm::vec3 d = point - target;
    // Squared distances order points just as real ones do, without a square root. On a tie the
    // earlier point stays.
    const float distance = glm::dot(d, d);
    if (bestDistance < 0.0f || distance < bestDistance) {
      best = point;
      bestDistance = distance;
    }
  }
  return best;
}

std::vector<Data::Scenario::Element> SaveCreatures(Room& room) {
  std::vector<Data::Scenario::Element> elements;
  for (UnitController* creature : room.GetCreatures()) {
    if (!creature->alive()) continue;
    Data::Scenario::Element element;
    // The node's name is what scenarios later look up in their configuration, so it must still
    // equal the template name.
    element.name = creature->node().name();
    element.position = creature->position();
    element.rotation = creature->rotation();
    elements.push_back(std::move(element));
  }
  return elements;
}

}  // namespace lf::placement
