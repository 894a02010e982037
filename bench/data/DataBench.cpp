// Writing and reading a full save document: one hero with a full backpack and fifteen floors of
// about 25 rooms, each room with its scenario's nested state.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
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
  return text + R"(],"completed":false,"spawned":[1,2,3],"timer":12.5,"wave":2})";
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
      // A 5 x 5 grid of rooms, each connected to its neighbours.
      const int x = id % 5;
      const int y = id / 5;
      Data::Room room(id, {x, y});
      room.type = id == 0 ? Data::Room::Type::Exit : id == 1 ? Data::Room::Type::Start : Data::Room::Type::Default;
      room.visited = true;
      room.cache = Data::Room::Cache{"", id % 4, RoomScenarioText(id + floor)};
      if (y < 4) room.connections.push_back({{x, y + 1}, Direction::Up});
      if (x < 4) room.connections.push_back({{x + 1, y}, Direction::Right});
      if (y > 0) room.connections.push_back({{x, y - 1}, Direction::Down});
      if (x > 0) room.connections.push_back({{x - 1, y}, Direction::Left});
      for (const Data::Room::Connection& connection : room.connections) {
        room.mask |= 1 << static_cast<int>(connection.direction);
      }
      level.rooms.push_back(room);
    }
    dungeon.AddLevel(level, floor);
  }
  return data;
}

// The bytes of a document that changes on every save, as a played game does: the play time and the
// hero's money move, so no two writes carry the same text.
void Touch(Data& data, std::int64_t iteration) {
  data.dungeon().time += 0.02f;
  data.dungeon().hero().money = static_cast<int>(iteration);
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

// A save after the previous one, as at a save point: one room's state and the play time changed.
void BM_DataSaveAgain(benchmark::State& state) {
  Data data = FullDocument();
  Data::SaveCache cache;
  data.Save(&cache);
  std::int64_t iteration = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    Touch(data, ++iteration);
    data.dungeon().levels[3]->rooms[7].cache->data = RoomScenarioText(static_cast<int>(iteration));
    std::string text = data.Save(&cache);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_DataSaveAgain)->Unit(benchmark::kMicrosecond);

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

// An SQLite database with the store's pragmas (WAL journal, synchronous=FULL) and table, and nothing
// else: the cost of writing a value of that size durably, which no store can beat.
class RawDatabase {
 public:
  explicit RawDatabase(const std::filesystem::path& path) : path_(path) {
    Remove();
    sqlite3_open(path.c_str(), &db_);
    sqlite3_exec(db_,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL DEFAULT 1, value) WITHOUT ROWID;",
                 nullptr, nullptr, nullptr);
    // The cheapest durable write of a whole value SQLite offers: an update in place of an existing row.
    sqlite3_exec(db_, "INSERT OR IGNORE INTO entries (key, value) VALUES ('game.resources.data', '')", nullptr, nullptr,
                 nullptr);
    sqlite3_prepare_v2(db_, "UPDATE entries SET value = ?2 WHERE key = ?1", -1, &put_, nullptr);
  }
  ~RawDatabase() {
    sqlite3_finalize(put_);
    sqlite3_close(db_);
    Remove();
  }
  bool Write(std::string_view key, std::string_view value) {
    sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(put_, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    const bool ok = sqlite3_step(put_) == SQLITE_DONE;
    sqlite3_reset(put_);
    return ok;
  }

 private:
  void Remove() {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_.string() + suffix);
  }
  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
};

// The folder of the benchmark databases: beside the executable, on the disk the build lives on (not
// a memory file system like many a /tmp), so that a durable write pays for its sync.
std::filesystem::path BenchFolder() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  if (error || folder.empty()) folder = std::filesystem::current_path();
  folder /= "bench-data-store";
  std::filesystem::create_directories(folder);
  return folder;
}

// What a save point costs: the changed document written whole into the SQLite store and made
// durable, against the raw write of the same bytes in the same run: "ratio" = save / raw, and
// "store_ratio" = the store's write alone (without making the text) / raw.
void BM_SaveToStore(benchmark::State& state) {
  Data data = FullDocument();
  const std::filesystem::path folder = BenchFolder();
  const std::filesystem::path path = folder / "store.db";
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
  auto store = SqliteStore::Open(path);
  RawDatabase raw(folder / "raw.db");
  Data::SaveCache cache;  // as GameResources keeps it from one save to the next
  double saveSeconds = 0.0;
  double rawSeconds = 0.0;
  double storeSeconds = 0.0;  // the store's part of a save, without writing the text
  std::size_t bytes = 0;
  std::int64_t iteration = 0;
  for (auto _ : state) {
    Touch(data, ++iteration);
    const auto start = std::chrono::steady_clock::now();
    const std::string text = data.Save(&cache);
    const auto written = std::chrono::steady_clock::now();
    store->SetString("game.resources.data", text);
    if (!store->Flush()) state.SkipWithError("flush failed");
    const auto saved = std::chrono::steady_clock::now();
    state.PauseTiming();
    const auto rawStart = std::chrono::steady_clock::now();
    if (!raw.Write("game.resources.data", text)) state.SkipWithError("raw write failed");
    rawSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - rawStart).count();
    state.ResumeTiming();
    saveSeconds += std::chrono::duration<double>(saved - start).count();
    storeSeconds += std::chrono::duration<double>(saved - written).count();
    bytes = text.size();
  }
  const double n = static_cast<double>(std::max<std::int64_t>(iteration, 1));
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["save_us"] = saveSeconds / n * 1e6;
  state.counters["raw_us"] = rawSeconds / n * 1e6;
  state.counters["store_us"] = storeSeconds / n * 1e6;
  state.counters["ratio"] = rawSeconds > 0.0 ? saveSeconds / rawSeconds : 0.0;
  state.counters["store_ratio"] = rawSeconds > 0.0 ? storeSeconds / rawSeconds : 0.0;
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
