/*
 * Counts the room cells by scanning the whole grid on each call.
 */
#include "generation/layout/Layout.h"

#include <algorithm>

namespace lf {

int Layout::RoomCount() const {
  return static_cast<int>(std::count_if(cells.begin(), cells.end(), [](int code) { return code > 0; }));
}

}  // namespace lf
