// Where a portal leads, and the helpers of the four sides of a room.
#pragma once

#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

#include "core/data/Direction.h"

namespace lf {

// Stored in content and save documents, so the values are fixed.
enum class Destination : int { Up = 0, Down = 1, Town = 2 };

// Up <-> Down, Right <-> Left.
Direction InvertDirection(Direction direction);
// The bit of a door on that side in a door mask.
constexpr int DirectionBit(Direction direction) { return 1 << static_cast<int>(direction); }
// The world axis a door facing that way looks along: Up +z, Right +x, Down -z, Left -x.
glm::vec3 DirectionAxis(Direction direction);
// The side of a single-door mask; Up when the mask is not a single bit.
Direction GetDirectionByMask(int mask);

std::string_view DirectionName(Direction direction);
std::optional<Destination> ParseDestination(std::string_view text);  // "up", "down", "town"

}  // namespace lf
