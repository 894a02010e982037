// Building a room from its template at run time, walkable surface included, as the floor driver
// does on every room change.
#include <benchmark/benchmark.h>

#include "level/rooms/Room.h"
#include "level/rooms/RoomTestRuntime.h"
#include "level/roomtemplates/RoomTemplateBuilder.h"
#include "level/roomtemplates/RoomTemplateLibrary.h"
#include "platform/log/Log.h"
#include "scenarios/base/RoomScenarioConfig.h"

namespace lf {
namespace {

struct NoFloor : DungeonDataProvider {
  float time() const override { return 0.0f; }
  std::vector<Data::Room*> FindRooms(std::span<const Data::Room::Type>) override { return {}; }
  void TeleportToRoom(Data::Room&) override {}
  void Complete() override {}
};

void BuildAndInit(benchmark::State& state, const char* name) {
  test::RoomTestRuntime runtime;
  JsonErrors errors;
  const RoomTemplateLibrary library = RoomTemplateLibrary::Load(runtime.resources(), errors);
  const RoomTemplate* room = library.Find(name);
  if (!room) {
    state.SkipWithError("no such room template");
    return;
  }
  RoomScenarioConfigs scenarios;
  for (int type = 0; type <= 5; ++type) scenarios.Add(std::make_unique<BaseRoomScenarioConfig>(static_cast<Room::Type>(type)));
  DungeonLevelConfig level;
  NoFloor floor;
  Data::Room data(0, {0, 0});
  data.cache = Data::Room::Cache{};
  for (auto _ : state) {
    Room* built = BuildRoom(runtime.scene(), *room, *library.FindLook(room->look));
    built->Init(floor, data, level, scenarios, room->type, nullptr, nullptr);
    benchmark::DoNotOptimize(built->GetSpawnPoints().size());
    state.PauseTiming();
    built->node().SetActive(false);
    built->Remove();
    runtime.runtime().EndOfFrame();
    state.ResumeTiming();
  }
}

// A 13 × 13 room with four doors and pillars; the largest boss room; a lava lake with paths.
BENCHMARK_CAPTURE(BuildAndInit, CavesRoom15, "CavesRoom15")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildAndInit, CavesBossU, "CavesBossU")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildAndInit, CavesLavaQuest, "CavesLavaQuest")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildAndInit, TempleRoom15, "TempleRoom15")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lf

BENCHMARK_MAIN();
