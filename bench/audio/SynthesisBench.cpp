// Time to synthesise each shipped sound recipe, and all of them as the game does at start-up.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/audio/SoundRecipeReader.h"
#include "platform/audio/SoundSynthesizer.h"

namespace {

// Times turning sound recipes into PCM clips. SoundsFolder picks the directory, with the
// LANTERNFALL_CONTENT environment variable taking precedence over the built-in path. Recipes reads
// that directory into a sorted list, whose indices become the arguments of the per-recipe
// benchmark, while the second benchmark rereads the files inside its timed loop.
std::filesystem::path SoundsFolder() {
  const char* content = std::getenv("LANTERNFALL_CONTENT");
  return std::filesystem::path(content ? content : LANTERNFALL_SOURCE_CONTENT) / "sounds";
}

std::vector<lf::SoundRecipe> Recipes() {
  std::vector<lf::SoundRecipe> recipes;
  for (const auto& entry : std::filesystem::directory_iterator(SoundsFolder())) {
    if (entry.path().extension() != ".json") continue;
    lf::JsonErrors errors;
    if (auto recipe = lf::LoadSoundRecipe(entry.path(), errors)) recipes.push_back(std::move(*recipe));
  }
  // Directory iteration order is unspecified. The list is built once for registration and again on
  // the first run, so sorting by name keeps each index on the same recipe.
  std::sort(recipes.begin(), recipes.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return recipes;
}

void BM_SynthesizeRecipe(benchmark::State& state) {
  static const std::vector<lf::SoundRecipe> recipes = Recipes();
  const lf::SoundRecipe& recipe = recipes.at(static_cast<std::size_t>(state.range(0)));
  state.SetLabel(recipe.name);
  std::size_t frames = 0;
  for (auto _ : state) {
    lf::PcmClip clip = lf::Synthesize(recipe);
    frames = clip.frames();
    benchmark::DoNotOptimize(clip.samples.data());
  }
  // Length of the audio made by one synthesis, to set against the measured time.
  state.counters["seconds"] = static_cast<double>(frames) / lf::PcmClip::SAMPLE_RATE;
}
// DenseRange includes its upper end, hence the minus one: 12 recipes would give arguments 0 to 11.
BENCHMARK(BM_SynthesizeRecipe)->DenseRange(0, static_cast<int>(Recipes().size()) - 1)->Unit(benchmark::kMillisecond);

// Reading and synthesising every recipe of the folder, as at start-up.
void BM_LoadAndSynthesizeAll(benchmark::State& state) {
  for (auto _ : state) {
    for (const auto& entry : std::filesystem::directory_iterator(SoundsFolder())) {
      if (entry.path().extension() != ".json") continue;
      lf::JsonErrors errors;
      if (auto recipe = lf::LoadSoundRecipe(entry.path(), errors)) benchmark::DoNotOptimize(lf::Synthesize(*recipe));
    }
  }
}
BENCHMARK(BM_LoadAndSynthesizeAll)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
