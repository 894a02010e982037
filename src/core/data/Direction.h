// The four sides of a room on the floor grid; Up is +y and Right is +x.
#pragma once

namespace lf {

// The values are stored in save documents and door masks (bit 1 << direction), so they are fixed.
enum class Direction : int { Up = 0, Right = 1, Down = 2, Left = 3 };

}  // namespace lf
