// Time to generate one floor: the layout alone and the whole floor record, with the deepest
// floor's configuration (the largest grid and budget), and the shipped floors' validation.
#include <benchmark/benchmark.h>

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
