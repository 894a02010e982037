// What loading the game's sounds costs: the whole sound folder synthesised at once, the effects
// alone (what the sound manager synthesises when it is made; themes wait until first asked for),
// and each theme by itself with its length and peak.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/audio/AudioService.h"
#include "platform/audio/SilentAudio.h"
#include "platform/audio/SoundRecipeReader.h"
#include "platform/audio/SoundSynthesizer.h"

namespace {

std::filesystem::path SoundsFolder() {
  const char* content = std::getenv("LANTERNFALL_CONTENT");
  return std::filesystem::path(content ? content : LANTERNFALL_SOURCE_CONTENT) / "sounds";
}

std::vector<std::filesystem::path> RecipeFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(SoundsFolder())) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<lf::SoundRecipe> Recipes(bool music) {
  std::vector<lf::SoundRecipe> recipes;
  for (const auto& file : RecipeFiles()) {
    lf::JsonErrors errors;
    if (auto recipe = lf::LoadSoundRecipe(file, errors); recipe && recipe->tracks.empty() != music) {
      recipes.push_back(std::move(*recipe));
    }
  }
  return recipes;
}

// Every recipe of the folder read and synthesised, as AudioService::LoadClips does.
void BM_SynthesiseAllClips(benchmark::State& state) {
  int clips = 0;
  for (auto _ : state) {
    lf::AudioService audio(std::make_unique<lf::SilentAudio>());
    lf::JsonErrors errors;
    clips = audio.LoadClips(SoundsFolder(), errors);
  }
  state.counters["clips"] = clips;
}
BENCHMARK(BM_SynthesiseAllClips)->Unit(benchmark::kMillisecond);

// The effects only: the sound manager's start-up.
void BM_SynthesiseEffectClips(benchmark::State& state) {
  int clips = 0;
  for (auto _ : state) {
    lf::AudioService audio(std::make_unique<lf::SilentAudio>());
    clips = 0;
    for (const auto& file : RecipeFiles()) {
      lf::JsonErrors errors;
      std::optional<lf::SoundRecipe> recipe = lf::LoadSoundRecipe(file, errors);
      if (!recipe || !recipe->tracks.empty()) continue;
      audio.AddClip(recipe->name, lf::Synthesize(*recipe));
      ++clips;
    }
  }
  state.counters["clips"] = clips;
}
BENCHMARK(BM_SynthesiseEffectClips)->Unit(benchmark::kMillisecond);

// One theme, as the background synthesis makes it on first use.
void BM_SynthesiseTheme(benchmark::State& state) {
  static const std::vector<lf::SoundRecipe> themes = Recipes(true);
  const lf::SoundRecipe& recipe = themes.at(static_cast<std::size_t>(state.range(0)));
  state.SetLabel(recipe.name);
  float peak = 0.0f;
  float seconds = 0.0f;
  for (auto _ : state) {
    lf::PcmClip clip = lf::Synthesize(recipe);
    benchmark::DoNotOptimize(clip.samples.data());
    seconds = clip.seconds();
    peak = 0.0f;
    for (float sample : clip.samples) peak = std::max(peak, std::fabs(sample));
  }
  state.counters["seconds"] = seconds;
  state.counters["peak"] = peak;
}
BENCHMARK(BM_SynthesiseTheme)->DenseRange(0, static_cast<int>(Recipes(true).size()) - 1)->Unit(benchmark::kMillisecond);

// The peak and length of every effect (one pass each), to spot a clip that is too loud or long.
void BM_EffectPeaks(benchmark::State& state) {
  static const std::vector<lf::SoundRecipe> effects = Recipes(false);
  const lf::SoundRecipe& recipe = effects.at(static_cast<std::size_t>(state.range(0)));
  state.SetLabel(recipe.name);
  float peak = 0.0f;
  float seconds = 0.0f;
  for (auto _ : state) {
    lf::PcmClip clip = lf::Synthesize(recipe);
    seconds = clip.seconds();
    peak = 0.0f;
    for (float sample : clip.samples) peak = std::max(peak, std::fabs(sample));
  }
  state.counters["seconds"] = seconds;
  state.counters["peak"] = peak;
}
BENCHMARK(BM_EffectPeaks)->DenseRange(0, static_cast<int>(Recipes(false).size()) - 1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
