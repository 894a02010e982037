// What rooms, scenarios and items ask of the floor driver (the level controller, or a preview).
#pragma once

#include <span>
#include <vector>

#include "core/data/Data.h"

namespace lf {

class DungeonDataProvider {
 public:
  virtual ~DungeonDataProvider() = default;
  // Play time in seconds.
  virtual float time() const = 0;
  // The floor's rooms whose type is one of types, in list order, each at most once.
  virtual std::vector<Data::Room*> FindRooms(std::span<const Data::Room::Type> types) = 0;
  // Moves the hero into that room.
  virtual void TeleportToRoom(Data::Room& roomData) = 0;
  // Finishes the game.
  virtual void Complete() = 0;
};

}  // namespace lf
