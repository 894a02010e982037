// Packing glyphs into the atlas: caching, growing without losing glyphs, and a full atlas.
#include "platform/text/GlyphAtlas.h"

#include <gtest/gtest.h>

#include "FakeFace.h"
#include "platform/log/Log.h"

namespace lf {
namespace {

using test::FakeFace;

TEST(GlyphAtlasTest, FindsAGlyphOnceAndRemembersGlyphsWithoutInk) {
  const FakeFace face;
  GlyphAtlas atlas;
  const auto a = atlas.Find(face, U'a');
  ASSERT_TRUE(a && a->hasInk());
  EXPECT_EQ(a->size, glm::ivec2(6, 8));
  EXPECT_EQ(a->offset, glm::ivec2(2, 1));
  EXPECT_EQ(atlas.image().At(a->pixel.x, a->pixel.y).a, 255);
  const auto revision = atlas.revision();
  EXPECT_EQ(atlas.Find(face, U'a')->pixel, a->pixel);
  const auto space = atlas.Find(face, U' ');
  ASSERT_TRUE(space);
  EXPECT_FALSE(space->hasInk());
  atlas.Find(face, U' ');
  EXPECT_EQ(face.renders, 2);
  EXPECT_EQ(atlas.rasterizedGlyphs(), 2);
  EXPECT_EQ(atlas.revision(), revision);  // nothing new drawn
}

TEST(GlyphAtlasTest, GrowsAndKeepsEarlierGlyphs) {
  const FakeFace face({100, 100});
  GlyphAtlas atlas;
  const auto first = atlas.Find(face, U'a');
  ASSERT_TRUE(first);
  const UvRect before = first->uv;
  for (char32_t c = U'b'; c < U'b' + 40; ++c) ASSERT_TRUE(atlas.Find(face, c));
  ASSERT_GT(atlas.image().height, 256);
  const auto again = atlas.Find(face, U'a');
  EXPECT_EQ(again->pixel, first->pixel);
  EXPECT_EQ(atlas.image().At(first->pixel.x + 50, first->pixel.y + 50).a, 255);
  EXPECT_EQ(again->uv.min.x, before.min.x);
  EXPECT_GT(again->uv.max.y, before.max.y - 1e-6f);  // same top row, now nearer the texture's top
  EXPECT_FLOAT_EQ(again->uv.max.y, 1.0f - static_cast<float>(first->pixel.y) / atlas.image().height);
  // Glyphs never overlap: the padding keeps an empty pixel between neighbours.
  const auto b = atlas.Find(face, U'b');
  EXPECT_GE(b->pixel.x, first->pixel.x + 100 + GlyphAtlas::PADDING);
}

TEST(GlyphAtlasTest, AFullAtlasIsReportedOnceAndDrawsNothingMore) {
  const FakeFace face({1000, 1000});
  GlyphAtlas atlas;
  LogCapture log;
  int placed = 0;
  for (char32_t c = U'a'; c <= U'z'; ++c) placed += atlas.Find(face, c).has_value();
  EXPECT_EQ(placed, 4);  // 4096 rows hold four 1000-pixel shelves
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("The glyph atlas is full (4 glyphs): further glyphs are not drawn"));
  EXPECT_EQ(atlas.image().height, GlyphAtlas::MAX_HEIGHT);

  const FakeFace huge({2000, 10}, {99, false});
  EXPECT_FALSE(atlas.Find(huge, U'a').has_value());  // wider than the atlas
}

}  // namespace
}  // namespace lf
