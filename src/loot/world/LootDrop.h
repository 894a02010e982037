// Laying drawn loot out on free ground around its source. Creatures and breakable props use
// DropLoot (inner radius 0, every item added to the location at once with its glow); chests use
// PlaceLoot with their own way of joining. Each item takes its own spot (grid step 0.2, outer
// radius the table's range, only where a straight trace along the surface from the source gets
// to); once the spots run out, the remaining items are not made.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace lf {

class Item;
class Location;
struct Loot;

inline constexpr float LOOT_GRID_STEP = 0.2f;
inline constexpr const char* NO_PLACE_FOR_LOOT = "No place for loot!";

// The free spots of the location around position for that table.
std::vector<glm::vec3> LootSpots(const Location& location, const Loot& loot, const glm::vec3& position, float innerRadius);

// For each drawn template in order, while spots are left: a spot drawn uniformly among those left,
// the item made there with `rotation`, Generate(minQuality), then join(item), and the spot taken
// out. Returns the items made.
std::vector<Item*> PlaceLoot(Location& location, const Loot& loot, const std::vector<std::string>& drawn,
                             std::vector<glm::vec3> spots, const glm::quat& rotation,
                             const std::function<void(Item&)>& join);

// Drop() drawn, spots with inner radius 0; no spot: "No place for loot!" and nothing made. Each
// item joins the location with its glow.
std::vector<Item*> DropLoot(Location& location, const Loot& loot, const glm::vec3& position, const glm::quat& rotation);

}  // namespace lf
