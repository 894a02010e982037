// Room-count statistics over many layout generations, for the generator preview
// (`lanternfall-tool layout --iterations N`).
#pragma once

#include <climits>
#include <string>

#include "core/data/Direction.h"
#include "generation/layout/DungeonGenerator.h"
#include "generation/layout/DungeonGeneratorConfig.h"
#include "platform/random/Random.h"

namespace lf {

struct LayoutStats {
  int min = INT_MAX;
  int max = 0;
  int total = 0;
  int count = 0;

  void Add(int value);
  // total / count as a float; 0 before any value.
  float avarange() const;
  // "[Stats: min=9 avarange=10.25 max=12]".
  std::string ToString() const;
};

// Generates `iterations` layouts with the settings (each from the generator's current state of
// `random`) and gathers their room counts. With no iteration the stats keep their start values.
LayoutStats IterateLayouts(DungeonGenerator& generator, const DungeonGeneratorConfig& config, bool specialPoint,
                           Direction direction, int iterations, Random& random);

}  // namespace lf
