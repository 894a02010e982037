// The scripted player's way across a floor: breadth-first over the rooms' connections from the room
// the hero stands in, to the nearest room it has not seen or to a room of a given kind.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <utility>

#include "core/data/Data.h"

namespace lf {

struct FloorStep {
  Direction direction = Direction::Up;  // the door to take from the current room
  int targetRoom = -1;                  // the room the way leads to
  int length = 0;                       // rooms on the way
};

// The first step toward the nearest room (fewest doors; ties by the connections' order) that
// `wanted` accepts, never passing through rooms in `avoid`; nothing when none is reachable or the
// hero already stands in it.
std::optional<FloorStep> FindFloorStep(const Data::Level& floor, int fromRoom, const std::set<int>& avoid,
                                       const std::function<bool(const Data::Room&)>& wanted);

}  // namespace lf
