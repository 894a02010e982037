// Real text through DejaVu: wrapping English and Russian, drawing it with ink where the text is,
// in the asked colour, and the glyph atlas drawing each glyph once.
#include "platform/text/TextService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "platform/render/NullRenderer.h"
#include "platform/text/GlyphAtlasTexture.h"
#include "platform/text/Utf8.h"

namespace lf {
namespace {

const char* const ENGLISH = "The lantern flickers as you descend into the crypt beneath the old town.";
const char* const RUSSIAN = "Фонарь мерцает, когда вы спускаетесь в склеп под старым городом.";

// The bounding box of the drawn pixels, bounds included, so its width is right - left + 1. The
// start values are inverted, so the first inked pixel sets all four sides; without ink, pixels
// stays 0 and the sides mean nothing.
struct Ink {
  int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
  int pixels = 0;
};

// Counts a pixel as ink at any alpha above 0, so faint smoothed edges widen the box too.
Ink InkOf(const Image& image) {
  Ink ink;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.At(x, y).a == 0) continue;
      ++ink.pixels;
      ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
    }
  }
  return ink;
}

// GoogleTest builds a new fixture for each test, so each starts with an empty glyph atlas. The
// glyph counts further down depend on that.
class TextServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(text.fontLoaded()) << "DejaVu Sans (fonts-dejavu-core) is needed"; }
  TextService text;
};

TEST_F(TextServiceTest, WrapsEnglishAndRussianAtSpacesWithinTheWidth) {
  // Line positions count code points, not bytes, so a slice of Russian text has to be cut from the
  // decoded characters and encoded again.
  const auto utf8 = [](const std::vector<char32_t>& characters, int from, int to) {
    std::string text;
    for (int i = from; i < to; ++i) AppendUtf8(text, characters[i]);
    return text;
  };
  for (const char* sample : {ENGLISH, RUSSIAN}) {
    const std::vector<char32_t> characters = DecodeUtf8(sample);
    const int count = static_cast<int>(characters.size());
    const TextLayout layout = text.Layout(sample, {}, {220, UNBOUNDED});
    ASSERT_GE(layout.lines.size(), 3u) << sample;
    int next = 0;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
      const TextLine& line = layout.lines[i];
      // The width leaves out the spaces at the break, which belong to the line but may hang over
      // the edge.
      EXPECT_LE(line.width, 220) << sample;
      // Each line starts where the one before ended: no character is lost or doubled, and the last
      // line must end at the text's end.
      EXPECT_EQ(line.firstCharacter, next);
      next = line.firstCharacter + line.characterCount;
      // The last line has no following word to test.
      if (next == count) continue;
      // Breaks at a space, and greedily: the next line's first word would not have fitted.
      EXPECT_EQ(characters[next - 1], U' ') << sample;
      int wordEnd = next;
      while (wordEnd < count && characters[wordEnd] != U' ') ++wordEnd;
      // The line plus the whole next word. If a line holds characters 0 to 11 and the next word
      // ends before 19, this measures 0 to 18, which must be wider than 220.
      const std::string longer = utf8(characters, line.firstCharacter, wordEnd);
      EXPECT_GT(text.Measure(longer, {}).x, 220) << longer;
    }
    EXPECT_EQ(next, count);
    EXPECT_EQ(layout.visibleCharacters, layout.totalCharacters);
  }
}

TEST_F(TextServiceTest, CutsRussianTextThatOverflowsASmallRectangle) {
  const float lineHeight = text.Layout("Ф", {}, {UNBOUNDED, UNBOUNDED}).lineHeight;
  // One pixel more than two lines: enough to absorb rounding, too little for a third.
  const TextLayout layout = text.Layout(RUSSIAN, {}, {220, 2 * lineHeight + 1});
  EXPECT_EQ(layout.visibleLines, 2);
  EXPECT_TRUE(layout.overflows());
  // Lines are counted whole, trailing space included, so the visible count is the index at which
  // the first cut line begins.
  EXPECT_EQ(layout.visibleCharacters, layout.lines[2].firstCharacter);
  EXPECT_EQ(layout.totalCharacters, CountCodePoints(RUSSIAN));
}

TEST_F(TextServiceTest, ALongWordBreaksBetweenCharacters) {
  const TextLayout layout = text.Layout("Достопримечательность", {}, {60, UNBOUNDED});
  ASSERT_GE(layout.lines.size(), 3u);
  for (const TextLine& line : layout.lines) {
    EXPECT_LE(line.width, 60);
    // A line takes at least one glyph, so breaking inside a word moves forward on every line.
    EXPECT_GT(line.glyphCount, 0);
  }
}

TEST_F(TextServiceTest, InkIsWhereTheTextIsInTheAskedColour) {
  TextStyle style;
  style.fontSize = 24;
  style.color = {1.0f, 0.5f, 0.0f, 1.0f};
  // The rectangle is 400 wide, so left-aligned ink must stay in columns 0 to 200 and right-aligned
  // ink in 200 to 399.
  const struct {
    HorizontalAlign align;
    int minLeft, maxRight;
  } cases[] = {
      {HorizontalAlign::Left, 0, 200},
      {HorizontalAlign::Right, 200, 399},
  };
  for (const auto& c : cases) {
    style.horizontal = c.align;
    const TextLayout layout = text.Layout("Ёлка", style, {400, 100});
    const Image image = text.Rasterize(layout, style);
    ASSERT_EQ(image.width, 400);
    ASSERT_EQ(image.height, 100);
    const Ink ink = InkOf(image);
    ASSERT_GT(ink.pixels, 100);
    EXPECT_GE(ink.left, c.minLeft);
    EXPECT_LE(ink.right, c.maxRight);
    EXPECT_LT(ink.bottom, static_cast<int>(layout.lineHeight));  // one line at the top
    // The ink can't be wider than the measured text, because the advances include the gaps around
    // the glyphs.
    EXPECT_LE(ink.right - ink.left + 1, static_cast<int>(layout.size.x));
    // Covers the whole image, the transparent background included. The green of 0.5 becomes 0.5 *
    // 255 = 127.5, rounded to 128.
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const glm::u8vec4 pixel = image.At(x, y);
        // Straight alpha: edge pixels keep the full colour and only lose alpha.
        ASSERT_EQ(glm::u8vec3(pixel), glm::u8vec3(255, 128, 0)) << x << "," << y;
      }
    }
  }
}

TEST_F(TextServiceTest, LinesCutByTheHeightAreNotDrawn) {
  const TextStyle style;
  // At the default size a height of 30 holds one line but not two, so the second is laid out and
  // then left out of the image.
  const TextLayout layout = text.Layout("Первая\nВторая", style, {200, 30});
  ASSERT_EQ(layout.visibleLines, 1);
  const Ink ink = InkOf(text.Rasterize(layout, style));
  EXPECT_LT(ink.bottom, static_cast<int>(layout.lineHeight));
}

TEST_F(TextServiceTest, ColourAlphaScalesCoverage) {
  TextStyle opaque, half;
  half.color = {1.0f, 1.0f, 1.0f, 0.5f};
  const Image full = text.Rasterize("Ж", opaque);
  const Image faded = text.Rasterize("Ж", half);
  ASSERT_EQ(full.width, faded.width);
  // Compares the strongest pixels, as edge pixels are only partly covered. A fully covered one has
  // alpha 255, and at half colour alpha 127.5, rounded to 128.
  int maxFull = 0, maxFaded = 0;
  for (std::size_t i = 3; i < full.pixels.size(); i += 4) {
    maxFull = std::max<int>(maxFull, full.pixels[i]);
    maxFaded = std::max<int>(maxFaded, faded.pixels[i]);
  }
  EXPECT_EQ(maxFull, 255);
  EXPECT_EQ(maxFaded, 128);
}

TEST_F(TextServiceTest, UnboundedTextGetsAnImageOfItsSize) {
  const TextStyle style;
  const glm::vec2 size = text.Measure("Hello, мир", style);
  const Image image = text.Rasterize("Hello, мир", style);
  // Rounded up, so that a fractional width doesn't cut the last column: 80.3 would give 81.
  EXPECT_EQ(image.width, static_cast<int>(std::ceil(size.x)));
  EXPECT_EQ(image.height, static_cast<int>(std::ceil(size.y)));
  EXPECT_GT(InkOf(image).pixels, 0);
  EXPECT_TRUE(text.Rasterize("", style).empty());
  // Spaces alone draw nothing, and InkOf gives 0 whatever size the image has.
  EXPECT_EQ(InkOf(text.Rasterize("   ", style)).pixels, 0);
}

TEST_F(TextServiceTest, TheAtlasDrawsEachGlyphOncePerFace) {
  const TextStyle style;
  const TextLayout layout = text.Layout("Привет, привет", style, {UNBOUNDED, UNBOUNDED});
  const Image first = text.Rasterize(layout, style);
  const int drawn = text.atlas().rasterizedGlyphs();
  // Fourteen characters need nine glyphs: the second word adds only its small п, and the space
  // counts although it has no ink.
  EXPECT_EQ(drawn, 9);  // П р и в е т , space п
  const auto revision = text.atlas().revision();
  // Drawing the same layout again must be served from the atlas: same count, same revision, same
  // pixels.
  const Image second = text.Rasterize(layout, style);
  EXPECT_EQ(text.atlas().rasterizedGlyphs(), drawn);
  EXPECT_EQ(text.atlas().revision(), revision);
  EXPECT_EQ(first.pixels, second.pixels);

  TextStyle bigger = style;
  bigger.fontSize = 30;
  text.Rasterize("т", bigger);
  EXPECT_EQ(text.atlas().rasterizedGlyphs(), drawn + 1);  // another size is another glyph
}

TEST_F(TextServiceTest, QuadsShowAtlasGlyphsInTheirPlaces) {
  TextStyle style;
  style.color = {0.2f, 0.4f, 0.6f, 1.0f};
  const TextLayout layout = text.Layout("Ok да", style, {300, 40});
  NullRenderer renderer;
  GlyphAtlasTexture atlasTexture;
  std::vector<ScreenQuad> quads;
  // The handle is just passed through to the quads, so any value will do; the renderer isn't
  // involved yet.
  text.AppendQuads(layout, style, {100, 50}, TextureHandle{7}, quads);
  ASSERT_EQ(quads.size(), 4u);  // the space has no ink
  for (std::size_t i = 0; i < quads.size(); ++i) {
    const ScreenQuad& quad = quads[i];
    EXPECT_EQ(quad.texture, TextureHandle{7});
    EXPECT_EQ(quad.color, style.color);
    ASSERT_TRUE(quad.clip.has_value());
    // The clip is the layout's rectangle moved to the origin: it starts at 100 and is 300 wide,
    // however short the text is.
    EXPECT_EQ(quad.clip->x, 100);
    EXPECT_EQ(quad.clip->width, 300);
    EXPECT_GE(quad.rect.x, 100);
    EXPECT_GE(quad.rect.y, 50);
    EXPECT_LT(quad.uv.min.x, quad.uv.max.x);
    EXPECT_LT(quad.uv.min.y, quad.uv.max.y);
    if (i > 0) {
      EXPECT_GT(quad.rect.x, quads[i - 1].rect.x);
    }
    // The uv rect covers exactly the quad's pixels of the atlas.
    const Image& atlas = text.atlas().image();
    // One atlas pixel lands on one screen pixel, so glyphs aren't scaled. In an atlas 1000 wide, a
    // quad 10 wide would span 0.01 in uv.
    EXPECT_FLOAT_EQ((quad.uv.max.x - quad.uv.min.x) * atlas.width, quad.rect.width);
    EXPECT_FLOAT_EQ((quad.uv.max.y - quad.uv.min.y) * atlas.height, quad.rect.height);
  }

  const TextureHandle texture = atlasTexture.Sync(renderer, text.atlas());
  ASSERT_TRUE(texture);
  // A second Sync with an unchanged atlas must hand back the same texture.
  EXPECT_EQ(atlasTexture.Sync(renderer, text.atlas()), texture);
  EXPECT_EQ(renderer.FindTextureImage(texture)->pixels, text.atlas().image().pixels);
  text.Rasterize("Щ", style);  // a new glyph: the texture must follow
  atlasTexture.Sync(renderer, text.atlas());
  // Looks up the handle from the first Sync, so the new glyph must have reached that same texture.
  // The count of 1 below rules out a second one left behind.
  EXPECT_EQ(renderer.FindTextureImage(texture)->pixels, text.atlas().image().pixels);
  EXPECT_EQ(renderer.textureCount(), 1u);
}

}  // namespace
}  // namespace lf
