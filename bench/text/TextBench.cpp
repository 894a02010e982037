// Text costs for a screenful: laying out 2000 characters of mixed English and Russian in
// 1280 x 720 at 20 px, drawing it into an image (atlas warm and cold), and building its quads.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/text/TextRasterizer.h"
#include "platform/text/TextService.h"
#include "platform/text/Utf8.h"

namespace lf {
namespace {

constexpr glm::vec2 SCREEN{1280, 720};

// Alternates the two sentences until at least 2000 code points are reached. Code points are
// counted because each Cyrillic letter takes two bytes in UTF-8, so a byte count would stop too
// early. The last sentence is never cut: 28 sentences and 5 newlines make 1937, and the 29th
// brings the text to 2010.
std::string Screenful() {
  const std::string english = "The lantern flickers as you descend into the crypt beneath the old town. ";
  const std::string russian = "Фонарь мерцает, когда вы спускаетесь в склеп под старым городом. ";
  std::string text;
  for (int i = 0; CountCodePoints(text) < 2000; ++i) {
    text += i % 2 == 0 ? english : russian;
    // Five is odd, so successive paragraphs start in English and Russian by turns.
    if (i % 5 == 4) text += "\n";
  }
  return text;
}

TextStyle Style() {
  TextStyle style;
  style.fontSize = 20;
  return style;
}

void BM_LayoutScreenful(benchmark::State& state) {
  TextService text;
  const std::string screenful = Screenful();
  for (auto _ : state) {
    TextLayout layout = text.Layout(screenful, Style(), SCREEN);
    benchmark::DoNotOptimize(layout);
  }
  // Laid out once more because the layouts of the loop are gone; the input is the same, so the
  // counters describe what was timed.
  const TextLayout layout = text.Layout(screenful, Style(), SCREEN);
  state.counters["characters"] = layout.totalCharacters;
  state.counters["visible"] = layout.visibleCharacters;
  state.counters["lines"] = static_cast<double>(layout.lines.size());
  state.SetItemsProcessed(state.iterations() * layout.totalCharacters);
}
BENCHMARK(BM_LayoutScreenful)->Unit(benchmark::kMicrosecond);

void BM_RasterizeScreenfulWarmAtlas(benchmark::State& state) {
  TextService text;
  const TextLayout layout = text.Layout(Screenful(), Style(), SCREEN);
  // Untimed first drawing: it fills the atlas kept by the service, so the loop finds its glyphs
  // ready.
  text.Rasterize(layout, Style());
  for (auto _ : state) {
    Image image = text.Rasterize(layout, Style());
    benchmark::DoNotOptimize(image);
  }
}
BENCHMARK(BM_RasterizeScreenfulWarmAtlas)->Unit(benchmark::kMillisecond);

// Every glyph drawn by SDL_ttf again: what the first text of a new size costs.
void BM_RasterizeScreenfulColdAtlas(benchmark::State& state) {
  TextService text;
  const TextLayout layout = text.Layout(Screenful(), Style(), SCREEN);
  // The size must match the one in Style(), since the layout was made with it.
  const FontFace* face = text.font().Face(20, false);
  int glyphs = 0;
  for (auto _ : state) {
    // A new atlas in each iteration keeps glyphs of the previous one from being reused.
    GlyphAtlas atlas;
    Image image = RasterizeText(layout, Style().color, face, atlas);
    benchmark::DoNotOptimize(image);
    glyphs = atlas.rasterizedGlyphs();
  }
  state.counters["glyphs"] = glyphs;
}
BENCHMARK(BM_RasterizeScreenfulColdAtlas)->Unit(benchmark::kMillisecond);

void BM_ScreenfulQuads(benchmark::State& state) {
  TextService text;
  const TextLayout layout = text.Layout(Screenful(), Style(), SCREEN);
  std::vector<ScreenQuad> quads;
  // Grows the vector before timing; clear() keeps the capacity, so the loop does not measure its
  // reallocation.
  text.AppendQuads(layout, Style(), {0, 0}, TextureHandle{1}, quads);
  for (auto _ : state) {
    quads.clear();
    text.AppendQuads(layout, Style(), {0, 0}, TextureHandle{1}, quads);
    benchmark::DoNotOptimize(quads.data());
  }
  state.counters["quads"] = static_cast<double>(quads.size());
}
BENCHMARK(BM_ScreenfulQuads)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lf

BENCHMARK_MAIN();
