#include "loot/world/LootDrop.h"

#include <cmath>

#include "level/rooms/Location.h"
#include "loot/tables/Loot.h"
#include "loot/world/Item.h"
#include "loot/world/LocationItems.h"
#include "loot/world/WorldItems.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/Runtime.h"

namespace lf {

namespace {

constexpr float SOURCE_SNAP = 1.0f;        // how far from its source the surface may start (a prop by a wall)
constexpr float REACH_TOLERANCE = 0.05f;   // a trace stopped this near its spot reached it (spots on an edge)

}  // namespace

std::vector<glm::vec3> LootSpots(const Location& location, const Loot& loot, const glm::vec3& position, float innerRadius) {
  std::vector<glm::vec3> spots = location.GetSpotsAround(position, loot.range, innerRadius, LOOT_GRID_STEP);
  // The surface may hold pieces cut off from the floor around the source (under a thick wall, on a
  // ledge): loot lands only where a straight trace along the surface from the source gets to.
  glm::vec3 source = position;
  if (spots.empty() || !location.CheckNavPoint(source, SOURCE_SNAP, Location::NAV_LAYER)) return spots;
  std::erase_if(spots, [&](const glm::vec3& spot) {
    glm::vec3 stop(0.0f);
    if (!location.RaycastNavPoint(source, spot, stop)) return false;
    return std::hypot(stop.x - spot.x, stop.z - spot.z) > REACH_TOLERANCE;
  });
  return spots;
}

std::vector<Item*> PlaceLoot(Location& location, const Loot& loot, const std::vector<std::string>& drawn,
                             std::vector<glm::vec3> spots, const glm::quat& rotation,
                             const std::function<void(Item&)>& join) {
  std::vector<Item*> made;
  Runtime& runtime = location.runtime();
  WorldItems* items = WorldItems::Find(runtime);
  for (const std::string& name : drawn) {
    if (spots.empty()) break;  // more items than free spots: the rest have no place
    const std::size_t index = static_cast<std::size_t>(runtime.random().Range(0, static_cast<int>(spots.size())));
    const glm::vec3 spot = spots[index];
    spots.erase(spots.begin() + static_cast<std::ptrdiff_t>(index));
    Item* item = items->Instantiate(name, spot, rotation);
    if (!item) continue;
    item->Generate(runtime.random(), loot.minQuality);
    if (join) join(*item);
    made.push_back(item);
  }
  return made;
}

std::vector<Item*> DropLoot(Location& location, const Loot& loot, const glm::vec3& position, const glm::quat& rotation) {
  std::vector<std::string> drawn = loot.Drop(location.runtime().random());
  std::vector<glm::vec3> spots = LootSpots(location, loot, position, 0.0f);
  if (spots.empty()) {
    Log::Info(NO_PLACE_FOR_LOOT);
    return {};
  }
  LocationItems& list = LocationItems::Of(location);
  return PlaceLoot(location, loot, drawn, std::move(spots), rotation, [&list](Item& item) { list.AddItem(item, true); });
}

}  // namespace lf
