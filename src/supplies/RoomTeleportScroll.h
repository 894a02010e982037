// The room teleport scroll: carries the hero to another room of the floor, one of the listed room
// types, preferring rooms not yet visited. Line 0 when the current room holds the magic back, 1
// when the floor has no such room, 2 outside the dungeon; the scroll is then kept.
#pragma once

#include <span>

#include "core/data/Data.h"

namespace lf {

class DungeonDataProvider;
class HeroController;
class Random;
struct ItemConfig;

struct RoomTeleportScroll {
  static constexpr int FORBIDDEN_LINE = 0;
  static constexpr int NO_ROOM_LINE = 1;
  static constexpr int NOT_IN_DUNGEON_LINE = 2;

  // True (used up) when the flash started.
  static bool Use(HeroController& hero, const ItemConfig& item);
  // The floor's rooms of those types, drawn uniformly (one Range draw) among the unvisited ones, or
  // among all of them when every one was visited (the hero's own room included); nullptr when the
  // floor has none. No draw is made when there is nothing to choose from.
  static Data::Room* FindRoomToTeleport(DungeonDataProvider& dungeon, std::span<const Data::Room::Type> types,
                                        Random& random);
};

}  // namespace lf
