// Area types of the walkable surface and the bit masks that select them in queries.
#pragma once

#include <cstdint>

namespace lf {

// The numbering is fixed: a query mask has bit N set to accept area N, which is how the game's own
// masks are written (9 = Walkable | NoTraps for placing things, 1 = Walkable for traps).
enum class NavArea : std::uint8_t {
  Walkable = 0,     // ordinary floor: units walk here, things and traps may be placed here
  NotWalkable = 1,  // removed from the surface: nothing walks or is placed here
  NoTraps = 3,      // walkable floor where things may be placed but traps may not (doorways, paths)
};

using NavAreaMask = std::uint32_t;

// The largest area number a mask can select (Detour keeps 16 polygon flags).
inline constexpr int NAV_AREA_COUNT = 16;
inline constexpr NavAreaMask NAV_AREA_ALL = 0xFFFFFFFFu;
inline constexpr NavAreaMask NAV_MASK_PLACEMENT = 9;  // Walkable | NoTraps
inline constexpr NavAreaMask NAV_MASK_TRAPS = 1;      // Walkable only

constexpr NavAreaMask NavAreaBit(NavArea area) { return NavAreaMask{1} << static_cast<int>(area); }

}  // namespace lf
