// The helpers of the four sides shared by the generators and the rooms: the opposite side, the bit
// of a side in a door mask, and the side of a single-door mask.
#pragma once

#include "core/data/Direction.h"

namespace lf {

// Up <-> Down, Right <-> Left.
constexpr Direction InvertDirection(Direction direction) {
  return static_cast<Direction>((static_cast<int>(direction) + 2) % 4);
}

// The bit of a door on that side in a door mask (Up 1, Right 2, Down 4, Left 8).
constexpr int DirectionBit(Direction direction) { return 1 << static_cast<int>(direction); }

// The Direction d whose bit equals the mask; Up when the mask is not a single bit.
constexpr Direction GetDirectionByMask(int mask) {
  for (int d = 0; d < 4; ++d) {
    if (mask == (1 << d)) return static_cast<Direction>(d);
  }
  return Direction::Up;
}

}  // namespace lf
