// Where a portal leads, and the world axes and names of the four sides of a room (the side
// helpers shared with the generators are in generation/layout/DirectionSteps.h).
#pragma once

#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

#include "generation/layout/DirectionSteps.h"

namespace lf {

// Stored in content and save documents, so the values are fixed.
enum class Destination : int { Up = 0, Down = 1, Town = 2 };

// The world axis a door facing that way looks along: Up +z, Right +x, Down -z, Left -x.
glm::vec3 DirectionAxis(Direction direction);

std::string_view DirectionName(Direction direction);
std::optional<Destination> ParseDestination(std::string_view text);  // "up", "down", "town"

}  // namespace lf
