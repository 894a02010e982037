// A signpost: the hero reads out where its arms point, one line per pointer ("North: The forge").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "town/TownInteractableElement.h"

namespace lf {

class Runtime;

class TownSignpost : public TownInteractableElement {
 public:
  // Stored in content as names; the values follow the hero's speech view (quarter turns).
  enum class Direction : int { North = 0, West = 1, South = 2, East = 3 };
  static constexpr const char* DIRECTION_TAGS[4] = {"town.direction.north", "town.direction.west",
                                                    "town.direction.south", "town.direction.east"};

  struct Pointer {
    Direction direction = Direction::North;
    std::string text;  // localisation key of the place
  };

  std::vector<Pointer> pointers;

  InteractionType interactionType() const override { return InteractionType::Search; }
  // Nothing without pointers.
  void Interact(Node& hero) override;
  // What the hero says: "<direction>: <place>" per pointer, in order, one per line.
  std::string Text(Runtime& runtime) const;

  // "north", "west", "south", "east".
  static std::optional<Direction> ParseDirection(std::string_view text);
  void Configure(const ComponentConfig& config) override;
};

}  // namespace lf
