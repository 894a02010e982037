// DejaVu Sans through SDL_ttf: finding the files, a missing font, measuring English and Russian.
#include "platform/text/Font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/log/Log.h"
#include "platform/text/TextService.h"
#include "platform/text/Utf8.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

// Needs the DejaVu fonts installed, since Load is called without options and searches the default
// places.
TEST(FontTest, FindsDejaVuOnTheSystem) {
  Font font = Font::Load();
  ASSERT_TRUE(font.loaded());
  EXPECT_EQ(font.regularPath()->filename(), "DejaVuSans.ttf");
  EXPECT_EQ(font.boldPath()->filename(), "DejaVuSans-Bold.ttf");
  const FontFace* face = font.Face(20, false);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face, font.Face(20, false));  // opened once, then kept
  EXPECT_NE(face, font.Face(20, true));
  EXPECT_GT(face->lineHeight(), 20);
  EXPECT_GT(face->ascent(), 10);
  // The ascent stays below the line height, which leaves room under the baseline for descenders.
  EXPECT_LT(face->ascent(), face->lineHeight());
}

TEST(FontTest, PrefersTheContentFontsFolder) {
  test::TempDir content;
  std::filesystem::create_directories(content.path() / "fonts");
  // Copies the regular file alone. The bold one must then come from the system folder, which shows
  // that the search goes file by file and doesn't settle on one folder for both.
  std::filesystem::copy_file(std::filesystem::path(SYSTEM_FONT_FOLDER) / "DejaVuSans.ttf",
                             content.path() / "fonts" / "DejaVuSans.ttf");
  const Font font = Font::Load(FontOptions::Default(content.path()));
  EXPECT_EQ(*font.regularPath(), content.path() / "fonts" / "DejaVuSans.ttf");
  EXPECT_EQ(font.boldPath()->parent_path(), std::filesystem::path(SYSTEM_FONT_FOLDER));
}

TEST(FontTest, AMissingFontIsOneLineAndDrawsNothing) {
  test::TempDir empty;
  // The capture must exist before the TextService, because the warning is logged while that is
  // constructed.
  LogCapture log;
  FontOptions options;
  options.folders = {empty.path()};
  TextService text(options);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
  EXPECT_EQ(log.lines()[0].text,
            "Font DejaVuSans.ttf not found in " + empty.path().string() + ": text will not be drawn");
  EXPECT_FALSE(text.fontLoaded());

  // Without a face the five characters are still counted, but none is visible.
  const TextLayout layout = text.Layout("Hello", {}, {100, 30});
  EXPECT_EQ(layout.visibleCharacters, 0);
  EXPECT_EQ(layout.totalCharacters, 5);
  const Image image = text.Rasterize(layout, {});
  ASSERT_TRUE(image.valid());
  // Pixels are four bytes with alpha last, so indexes 3, 7, 11 and so on are the alpha values. The
  // 100 by 30 rectangle still yields an image, fully transparent.
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) ASSERT_EQ(image.pixels[i], 0);
  // With no rectangle given, the image takes the size of the text, which is nothing without a
  // face.
  EXPECT_TRUE(text.Rasterize("Hello", {}).empty());
  std::vector<ScreenQuad> quads;
  text.AppendQuads(layout, {}, {0, 0}, {}, quads);
  EXPECT_TRUE(quads.empty());
  EXPECT_EQ(log.lines().size(), 1u);  // reported once, not per text
}

// Bold text stays drawable when its file is missing: the log names the substitute, and Face still
// returns a face for bold.
TEST(FontTest, AMissingBoldFileFallsBackToRegular) {
  test::TempDir content;
  std::filesystem::copy_file(std::filesystem::path(SYSTEM_FONT_FOLDER) / "DejaVuSans.ttf",
                             content.path() / "DejaVuSans.ttf");
  LogCapture log;
  FontOptions options;
  options.folders = {content.path()};
  Font font = Font::Load(options);
  EXPECT_TRUE(log.Contains("Font DejaVuSans-Bold.ttf not found in " + content.path().string() +
                           ": bold text uses DejaVuSans.ttf"));
  EXPECT_NE(font.Face(16, true), nullptr);
}

// The two samples stand for the scripts the texts use, with Ё and Ж among the letters. A missing
// glyph would show up as an advance without a value, and the failure prints its code point.
TEST(FontTest, MeasuresEnglishAndRussianWithRealGlyphs) {
  Font font = Font::Load();
  const FontFace* face = font.Face(20, false);
  ASSERT_NE(face, nullptr);
  for (const char* text : {"The quick brown fox", "Съешь же ещё этих мягких булок, ЁЖ"}) {
    for (const char32_t c : DecodeUtf8(text)) {
      const auto advance = face->Advance(c);
      ASSERT_TRUE(advance.has_value()) << static_cast<std::uint32_t>(c);
      EXPECT_GT(*advance, 0);
      // A space moves the pen but has no ink, so Render returns nothing for it.
      EXPECT_EQ(face->Render(c).has_value(), c != U' ') << static_cast<std::uint32_t>(c);
    }
  }
  EXPECT_LT(face->Kerning(U'A', U'V'), 0);
}

TEST(FontTest, GlyphInkSitsOnTheBaseline) {
  Font font = Font::Load();
  const FontFace* face = font.Face(40, false);
  ASSERT_NE(face, nullptr);
  const auto x = face->Render(U'x');
  const auto g = face->Render(U'g');
  const auto d = face->Render(U'Д');
  ASSERT_TRUE(x && g && d);
  // Offsets count down from the top of the line, so offset.y plus the image height is the row just
  // below the ink. For a letter standing on the baseline that equals the ascent. The letter x has
  // a flat foot; a round one could dip slightly lower.
  EXPECT_EQ(x->offset.y + x->image.height, face->ascent());  // no descender: ends on the baseline
  EXPECT_GT(g->offset.y + g->image.height, face->ascent());  // a descender goes below
  EXPECT_LT(d->offset.y, x->offset.y);                       // a capital reaches higher
  EXPECT_GE(x->offset.x, 0);
}

TEST(FontTest, BoldIsWiderAndSizesClamp) {
  TextService text;
  TextStyle regular, bold;
  bold.bold = true;
  // The same text is measured in both styles, so the difference comes from the bold face alone.
  EXPECT_GT(text.Measure("Lanternfall Фонарь", bold).x, text.Measure("Lanternfall Фонарь", regular).x);
  TextStyle tiny;
  tiny.fontSize = -3;
  // A size of -3 is raised to the smallest allowed one instead of reaching the font library.
  EXPECT_EQ(text.Layout("a", tiny, {UNBOUNDED, UNBOUNDED}).face.pixelSize, MIN_FONT_SIZE);
}

}  // namespace
}  // namespace lf
