/*
 * Runs the generator repeatedly and condenses the room counts into minimum, maximum and mean.
 */
#include "generation/layout/LayoutStats.h"

#include <algorithm>
#include <charconv>

namespace lf {

void LayoutStats::Add(int value) {
  total += value;
  count += 1;
  min = std::min(min, value);
  max = std::max(max, value);
}

float LayoutStats::avarange() const {
  return count == 0 ? 0.0f : static_cast<float>(total) / static_cast<float>(count);
}

std::string LayoutStats::ToString() const {
  char buffer[32];
  // to_chars writes the shortest text that reads back as the same float and adds no terminating
  // zero, so the string ends at result.ptr.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, avarange());
  return "[Stats: min=" + std::to_string(min) + " avarange=" + std::string(buffer, result.ptr) +
         " max=" + std::to_string(max) + "]";
}

LayoutStats IterateLayouts(DungeonGenerator& generator, const DungeonGeneratorConfig& config, bool specialPoint,
                           Direction direction, int iterations, Random& random) {
  LayoutStats stats;
  for (int i = 0; i < iterations; ++i) {
    // The random generator runs on between iterations, so the result depends on its state at the
    // call and on the iteration count.
    const Layout layout =
        generator.Generate(config.gridSize, config.keyRooms, config.maxRooms, specialPoint, direction, random);
    stats.Add(layout.RoomCount());
  }
  return stats;
}

}  // namespace lf
