// Time to generate one floor: the layout alone and the whole floor record, with the deepest
// floor's configuration (the largest grid and budget), and the shipped floors' validation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>

#include "generation/level/DungeonLevelConfig.h"
#include "generation/level/LevelConfigValidation.h"
#include "generation/level/LevelGenerator.h"
#include "platform/resources/Resources.h"

namespace lf {
namespace {

constexpr int LAST_FLOOR = 14;

std::filesystem::path ContentDir() {
  const char* path = std::getenv("LANTERNFALL_CONTENT");
  return path ? std::filesystem::path(path) : std::filesystem::path(LF_CONTENT_DIR);
}

DungeonLevelConfig LastFloorConfig() {
  Resources resources(ContentDir());
  JsonErrors errors;
  const auto config = resources.Load<DungeonLevelConfig>(DungeonLevelConfig::ResourcePath(LAST_FLOOR), errors);
  if (!config) {
    std::fprintf(stderr, "%s\n", errors.First().c_str());
    std::abort();
  }
  return *config;
}

void BM_Layout_Floor15(benchmark::State& state) {
  const DungeonLevelConfig config = LastFloorConfig();
  const LevelGenerator::SpecialRoomChoice choice = LevelGenerator::ChooseSpecialRoom(config, LAST_FLOOR, 15);
  DungeonGenerator generator;
  Random random(1);
  for (auto _ : state) {
    Layout layout = generator.Generate(config.mazeConfig.gridSize, config.mazeConfig.keyRooms,
                                       config.mazeConfig.maxRooms, true, choice.direction, random);
    benchmark::DoNotOptimize(layout);
  }
}
BENCHMARK(BM_Layout_Floor15)->Unit(benchmark::kMicrosecond);

void BM_Floor_Floor15(benchmark::State& state) {
  const DungeonLevelConfig config = LastFloorConfig();
  LevelGenerator generator;
  Random random(1);
  std::int64_t attempts = 0;
  for (auto _ : state) {
    LevelGenerationResult result = generator.GenerateFloor(config, LAST_FLOOR, 15, random);
    attempts += result.attempts;
    benchmark::DoNotOptimize(result);
  }
  state.counters["layouts/floor"] = benchmark::Counter(static_cast<double>(attempts) / state.iterations());
}
BENCHMARK(BM_Floor_Floor15)->Unit(benchmark::kMicrosecond);

// The worst case of the retries: hand-made settings whose layouts are often refused, so a floor
// takes many layouts (one key point is refused by validate, but the generator still copes) (args: gridSize, keyRooms, maxRooms, special room kind, its door side).
// Counters: layouts per floor on average, the most layouts one floor took, and floors not made.
void BM_Floor_ManyRetries(benchmark::State& state) {
  const DungeonGeneratorConfig config{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                      static_cast<int>(state.range(2))};
  const auto kind = static_cast<LevelGenerator::SpecialRoom>(state.range(3));
  const auto direction = static_cast<Direction>(state.range(4));
  LevelGenerator generator;
  Random random(1);
  std::int64_t attempts = 0;
  int most = 0;
  std::int64_t failed = 0;
  for (auto _ : state) {
    LevelGenerationResult result = generator.Generate(config, kind, direction, random);
    attempts += result.attempts;
    most = std::max(most, result.attempts);
    failed += result.ok() ? 0 : 1;
    benchmark::DoNotOptimize(result);
  }
  state.counters["layouts/floor"] = benchmark::Counter(static_cast<double>(attempts) / state.iterations());
  state.counters["most layouts"] = most;
  state.counters["no floor"] = static_cast<double>(failed);
}
BENCHMARK(BM_Floor_ManyRetries)
    ->ArgNames({"grid", "keys", "budget", "kind", "side"})
    ->Args({9, 4, 10, 1, 2})   // the first floor as shipped, for comparison
    ->Args({9, 1, 8, 0, 0})    // one key point: the Boss only on the (0, 0) corner when it is a dead end
    ->Args({15, 1, 20, 0, 0})
    ->Args({12, 3, 30, 2, 1})  // an additional exit with three key points: a pair is sometimes missing
    ->Unit(benchmark::kMicrosecond);

void BM_ValidateLevelConfigs(benchmark::State& state) {
  for (auto _ : state) {
    Resources resources(ContentDir());
    benchmark::DoNotOptimize(ValidateLevelConfigs(resources));
  }
}
BENCHMARK(BM_ValidateLevelConfigs)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lf

BENCHMARK_MAIN();
