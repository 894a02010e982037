/*
 * Gives the world axis and the name of a room side, and reads a portal's destination from its
 * lower-case content word, returning nothing for other text.
 */
#include "level/elements/Destination.h"

namespace lf {

glm::vec3 DirectionAxis(Direction direction) {
  switch (direction) {
    case Direction::Up: return {0.0f, 0.0f, 1.0f};
    case Direction::Right: return {1.0f, 0.0f, 0.0f};
    case Direction::Down: return {0.0f, 0.0f, -1.0f};
    case Direction::Left: return {-1.0f, 0.0f, 0.0f};
  }
  return {0.0f, 0.0f, 1.0f};
}

std::string_view DirectionName(Direction direction) {
  static constexpr std::string_view NAMES[] = {"Up", "Right", "Down", "Left"};
  // The mask keeps the index within the four names: 5 & 3 is 1, "Right".
  return NAMES[static_cast<int>(direction) & 3];
}

std::optional<Destination> ParseDestination(std::string_view text) {
  if (text == "up") return Destination::Up;
  if (text == "down") return Destination::Down;
  if (text == "town") return Destination::Town;
  return std::nullopt;
}

}  // namespace lf
