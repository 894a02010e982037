// Item generation of a deep floor, the hero's derived values with every slot worn, and the save
// point of a hero with a full backpack (the whole document serialised).
#include <benchmark/benchmark.h>

#include <memory>

#include "core/data/Data.h"
#include "hero/stats/HeroProgressSystem.h"
#include "hero/stats/HeroStatsController.h"
#include "items/catalogue/ItemsResources.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"

namespace lf {
namespace {

// Times rolling floor items, deriving hero values and serialising a save, using the shipped
// content. Content loads the catalogue and the progress table once, and the benchmarks share them.
// FullHero turns that catalogue into the equipped hero that the stats and save benchmarks set up
// before their timed loops.
struct Shipped {
  Resources resources{LANTERNFALL_CONTENT_DIR};
  std::shared_ptr<ItemsResources> items;
  std::shared_ptr<const HeroProgressSystem> progress;

  Shipped() {
    JsonErrors errors;
    items = ItemsResources::Load(resources, errors);
    progress = resources.Load<HeroProgressSystem>(HeroProgressSystem::PATH, errors);
  }
};

Shipped& Content() {
  // Built on the first call, which the benchmarks make before their loops, so loading is not
  // timed.
  static Shipped shipped;
  return shipped;
}

// A hero at floor 14 with head, weapon, shield and body worn, every cell filled with rolled items.
Data::Hero FullHero(const ItemsResources& items) {
  Data::Hero hero;
  hero.exp = 20000;
  // The fixed seed gives the same hero on every call, so runs stay comparable. Reordering the
  // draws below would change its items.
  Random random(3);
  const std::vector<Data::Item> rolled = items.RollFloorItems(14, random, Data::Hero::INVENTORY_CAPACITY, ItemQuality::Green);
  for (const char* name : {"ItemHelmetRunic", "ItemSwordRunic", "ItemShieldRunic", "ItemArmorRunic"}) {
    const ItemConfig& item = *items.FindItemByName(name);
    const Data::Item record = ItemsResources::NewItem(item, random, ItemQuality::Violet);
    // Worn pieces go in before the rolled ones, while there is still room, because Equip needs the
    // cell that AddItem returns.
    const int cell = hero.inventory.AddItem(record.name, 0.3f, record.data, false);
    hero.Equip(cell, static_cast<int>(item.equipment->slot));
  }
  for (const Data::Item& record : rolled) {
    // A negative cell means the item was not placed, so filling stops there.
    if (hero.inventory.AddItem(record.name, 0.1f, record.data, record.recent) < 0) break;
  }
  return hero;
}

void BM_GenerateDeepFloorItems(benchmark::State& state) {
  Shipped& content = Content();
  std::uint64_t seed = 1;
  for (auto _ : state) {
    // Seeds run 1, 2, 3 and so on, so the time averages over different rolls, yet each run repeats
    // the same sequence.
    Random random(seed++);
    std::vector<Data::Item> items = content.items->RollFloorItems(14, random, 10000, ItemQuality::White);
    benchmark::DoNotOptimize(items.data());
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_GenerateDeepFloorItems)->Unit(benchmark::kMillisecond);

void BM_DerivedValuesFullyEquipped(benchmark::State& state) {
  Shipped& content = Content();
  Data::Hero hero = FullHero(*content.items);
  HeroStatsController stats;
  stats.Init(hero, content.items->config(), *content.progress);
  for (auto _ : state) {
    // Recomputed in each pass so that the time covers the equipment sums as well as Compute.
    stats.RecomputeEquipmentStats();
    HeroStatsController::Derived derived = stats.Compute();
    benchmark::DoNotOptimize(derived);
  }
}
BENCHMARK(BM_DerivedValuesFullyEquipped);

void BM_SavePointFullBackpack(benchmark::State& state) {
  Shipped& content = Content();
  Data data;
  data.StartGame(FullHero(*content.items), 0, Data::Dungeon::LEVELS_COUNT);
  std::size_t bytes = 0;
  for (auto _ : state) {
    // Save gets no cache here, so nothing is carried over from the previous pass.
    std::string text = data.Save();
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SavePointFullBackpack)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lf

BENCHMARK_MAIN();
