// Writing and reading a full save document: one hero with a full backpack and fifteen floors of
// about 25 rooms, each room with its scenario's nested state.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/data/Data.h"
#include "core/data/DocumentTape.h"
#include "platform/store_sqlite/SqliteStore.h"

namespace lf {
namespace {

constexpr int ROOMS_PER_FLOOR = 25;

// A scenario text like the room scenarios write: a few items and creatures.
std::string RoomScenarioText(int seed) {
  std::string text = R"({"items":[)";
  for (int i = 0; i < 3; ++i) {
    if (i) text += ",";
    text +=
        R"({"name":"Item)" + std::to_string((seed + i) % 40) +
        R"(","value":0.25,"data":"","position":{"x":1.5,"y":0.0,"z":-2.25},"rotation":{"x":0.0,"y":0.7071068,"z":0.0,"w":0.7071068}})";
  }
  return text + R"(],"completed":false})";
}

Data FullDocument() {
  Data data;
  Data::Hero hero;
  hero.title = "Benchmark";
  for (int i = 0; i < Data::Hero::INVENTORY_CAPACITY; ++i) {
    hero.inventory.AddItem("Item" + std::to_string(i), 0.01f * static_cast<float>(i),
                           Data::Stats{i % 3, i % 5, i % 7}.Save(), i % 2 == 0);
  }
  for (int slot = 0; slot < 6; ++slot) hero.Equip(slot, slot);
  hero.effects = {{1, R"({"type":1,"time":2.5,"count":1,"value":0.5})"}};
  data.StartGame(hero, 0, Data::Dungeon::LEVELS_COUNT);
  Data::Dungeon& dungeon = data.dungeon();
  dungeon.town.scenario = RoomScenarioText(0);
  for (int q = 0; q < 5; ++q) dungeon.AddQuest("quest" + std::to_string(q)).progress = 0.5f;
  for (int floor = 0; floor < Data::Dungeon::LEVELS_COUNT; ++floor) {
    Data::Level level;
    for (int id = 0; id < ROOMS_PER_FLOOR; ++id) {
      Data::Room room(id, {id % 5, id / 5});
      room.mask = 15;
      room.visited = true;
      room.cache = Data::Room::Cache{"", id % 4, RoomScenarioText(id + floor)};
      room.connections = {{{id % 5, id / 5 + 1}, Direction::Up},
                          {{id % 5 + 1, id / 5}, Direction::Right},
                          {{id % 5, id / 5 - 1}, Direction::Down},
                          {{id % 5 - 1, id / 5}, Direction::Left}};
      level.rooms.push_back(room);
    }
    dungeon.AddLevel(level, floor);
  }
  return data;
}

void BM_DataSave(benchmark::State& state) {
  const Data data = FullDocument();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = data.Save();
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_DataSave)->Unit(benchmark::kMicrosecond);

void BM_DataLoad(benchmark::State& state) {
  const std::string text = FullDocument().Save();
  for (auto _ : state) {
    LoadResult<Data> result = Data::Load(text);
    if (!result.ok()) state.SkipWithError(result.error.c_str());
    benchmark::DoNotOptimize(result);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DataLoad)->Unit(benchmark::kMicrosecond);

// The parser alone (the save reader's tape), to tell its share of a load from the reading and
// checking of the records.
void BM_TapeParseOnly(benchmark::State& state) {
  const std::string text = FullDocument().Save();
  for (auto _ : state) {
    std::string error;
    std::optional<DocumentTape> tape = DocumentTape::Parse(text, error);
    if (!tape) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(tape);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TapeParseOnly)->Unit(benchmark::kMicrosecond);

// nlohmann's DOM parse of the same text, which the save reader used before the tape: for comparison.
void BM_JsonParseOnly(benchmark::State& state) {
  const std::string text = FullDocument().Save();
  for (auto _ : state) {
    std::optional<Json> json = json::Parse(text);
    benchmark::DoNotOptimize(json);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonParseOnly)->Unit(benchmark::kMicrosecond);

// What a save point costs: the document written into the SQLite store and made durable.
void BM_SaveToStore(benchmark::State& state) {
  const Data data = FullDocument();
  auto path = std::filesystem::temp_directory_path() / "lanternfall-bench-store.db";
  std::filesystem::remove(path);
  auto store = SqliteStore::Open(path);
  for (auto _ : state) {
    store->SetString("game.resources.data", data.Save());
    if (!store->Flush()) state.SkipWithError("flush failed");
  }
  store.reset();
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}
BENCHMARK(BM_SaveToStore)->Unit(benchmark::kMicrosecond);

// What the first scene of a run costs: the document read from the store, parsed and checked.
void BM_LoadFromStore(benchmark::State& state) {
  auto path = std::filesystem::temp_directory_path() / "lanternfall-bench-load.db";
  std::filesystem::remove(path);
  auto store = SqliteStore::Open(path);
  store->SetString("game.resources.data", FullDocument().Save());
  for (auto _ : state) {
    LoadResult<Data> result = Data::Load(store->GetString("game.resources.data"));
    if (!result.ok()) state.SkipWithError(result.error.c_str());
    benchmark::DoNotOptimize(result);
  }
  store.reset();
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}
BENCHMARK(BM_LoadFromStore)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lf

BENCHMARK_MAIN();
