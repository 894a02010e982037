// Line breaking, alignment and the visible-character count, on a face with whole-number metrics.
#include "platform/text/TextLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "FakeFace.h"
#include "platform/text/Utf8.h"

namespace lf {
namespace {

using test::FakeFace;

constexpr float A = FakeFace::ADVANCE;
constexpr float H = FakeFace::LINE_HEIGHT;

// The characters of each line, as text (ASCII only), with a '|' where the line's width ends.
std::vector<std::string> Lines(const TextLayout& layout, const std::string& text) {
  std::vector<std::string> lines;
  for (const TextLine& line : layout.lines) {
    std::string s = text.substr(line.firstCharacter, line.characterCount);
    s.insert(static_cast<std::size_t>(line.width / A), "|");
    lines.push_back(s);
  }
  return lines;
}

TEST(TextLayoutTest, BreaksLinesBeforeTheWordThatCrossesTheEdge) {
  const FakeFace face;
  const struct {
    std::string text;
    float width;
    std::vector<std::string> lines;
  } cases[] = {
      {"aaa bbb ccc", 75, {"aaa bbb| ", "ccc|"}},
      {"aaa bbb ccc", 70, {"aaa bbb| ", "ccc|"}},  // a word ending exactly at the edge fits
      {"aaa bbb ccc", 69, {"aaa| ", "bbb| ", "ccc|"}},
      {"aaa    bbb", 50, {"aaa|    ", "bbb|"}},  // the spaces at the break stay behind
      {"abcdefghij", 35, {"abc|", "def|", "ghi|", "j|"}},  // too long for a line: breaks anywhere
      {"xx abcdefgh", 35, {"xx| ", "abc|", "def|", "gh|"}},
      {"a b", 5, {"a| ", "b|"}},  // narrower than a glyph: one glyph per line, never none
      {"ab\n\ncd", 100, {"ab|\n", "|\n", "cd|"}},
      {"ab\n", 100, {"ab|\n", "|"}},
      {"   ", 100, {"|   "}},  // only spaces: a line of no width
      {"  ab", 100, {"  ab|"}},  // leading spaces indent
  };
  for (const auto& c : cases) {
    const TextLayout layout = LayoutText(&face, c.text, {}, {c.width, UNBOUNDED});
    EXPECT_EQ(Lines(layout, c.text), c.lines) << '"' << c.text << "\" in " << c.width;
    EXPECT_EQ(layout.visibleCharacters, static_cast<int>(c.text.size())) << c.text;
    EXPECT_FALSE(layout.overflows());
  }
}

TEST(TextLayoutTest, PlacesGlyphsOnTheirLines) {
  const FakeFace face;
  const TextLayout layout = LayoutText(&face, "aaa bbb", {}, {45, UNBOUNDED});
  ASSERT_EQ(layout.glyphs.size(), 7u);  // the space is a glyph too
  EXPECT_EQ(layout.glyphs[2].position, glm::vec2(2 * A, 0));
  EXPECT_EQ(layout.glyphs[4].position, glm::vec2(0, H));
  EXPECT_EQ(layout.glyphs[4].line, 1);
  EXPECT_EQ(layout.glyphs[4].character, 4);
  EXPECT_EQ(layout.size, glm::vec2(3 * A, 2 * H));
}

TEST(TextLayoutTest, WithoutWrappingOnlyLineBreaksEndLines) {
  const FakeFace face;
  TextStyle style;
  style.wrap = false;
  const TextLayout layout = LayoutText(&face, "aaa bbb ccc\nd", style, {30, 100});
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_EQ(layout.lines[0].width, 11 * A);  // wider than the rectangle, which cuts it when drawn
  EXPECT_EQ(layout.visibleCharacters, 13);
}

TEST(TextLayoutTest, AlignsTheLinesInTheRectangle) {
  const FakeFace face;
  const struct {
    HorizontalAlign horizontal;
    VerticalAlign vertical;
    glm::vec2 firstLine;
  } cases[] = {
      {HorizontalAlign::Left, VerticalAlign::Top, {0, 0}},
      {HorizontalAlign::Center, VerticalAlign::Middle, {40, 8}},  // (100 - 20) / 2, (40 - 24) / 2
      {HorizontalAlign::Right, VerticalAlign::Bottom, {80, 16}},
  };
  for (const auto& c : cases) {
    TextStyle style;
    style.horizontal = c.horizontal;
    style.vertical = c.vertical;
    const TextLayout layout = LayoutText(&face, "ab\nabcd", style, {100, 40});
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].position, c.firstLine);
    EXPECT_EQ(layout.glyphs[0].position, c.firstLine);
    // Each line is aligned on its own: the longer second line moves half or all of 20 less.
    const float factor = c.horizontal == HorizontalAlign::Left ? 0.0f : c.horizontal == HorizontalAlign::Center ? 0.5f : 1.0f;
    EXPECT_EQ(layout.lines[1].position.x, c.firstLine.x - factor * 2 * A);
    EXPECT_EQ(layout.lines[1].position.y, c.firstLine.y + H);
  }
}

TEST(TextLayoutTest, CountsOnlyTheCharactersOfLinesThatFitInTheHeight) {
  const FakeFace face;
  const std::string text = "aaa bbb ccc ddd";  // one word per line at width 35
  const struct {
    float height;
    int lines;
    int characters;
  } cases[] = {
      {100, 4, 15}, {48, 4, 15}, {47.9f, 3, 12}, {30, 2, 8}, {24, 2, 8}, {12, 1, 4}, {11, 0, 0}, {0, 0, 0},
  };
  for (const auto& c : cases) {
    const TextLayout layout = LayoutText(&face, text, {}, {35, c.height});
    EXPECT_EQ(layout.lines.size(), 4u);
    EXPECT_EQ(layout.visibleLines, c.lines) << c.height;
    EXPECT_EQ(layout.visibleCharacters, c.characters) << c.height;
    EXPECT_EQ(layout.totalCharacters, 15);
    EXPECT_EQ(layout.overflows(), c.characters < 15);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(layout.lines[i].visible, i < c.lines);
  }
}

TEST(TextLayoutTest, AlignsTheVisibleBlockWhenTheTextOverflows) {
  const FakeFace face;
  TextStyle style;
  style.vertical = VerticalAlign::Bottom;
  const TextLayout layout = LayoutText(&face, "a\nb\nc", style, {100, 30});
  EXPECT_EQ(layout.visibleLines, 2);
  EXPECT_EQ(layout.lines[0].position.y, 6);  // 30 - 2 lines of 12: the first lines stay, at the bottom
}

TEST(TextLayoutTest, EmptyTextHasNoLines) {
  const FakeFace face;
  const TextLayout layout = LayoutText(&face, "", {}, {100, 100});
  EXPECT_TRUE(layout.lines.empty());
  EXPECT_TRUE(layout.glyphs.empty());
  EXPECT_EQ(layout.size, glm::vec2(0));
  EXPECT_EQ(layout.totalCharacters, 0);
  EXPECT_FALSE(layout.overflows());
}

TEST(TextLayoutTest, CountsCodePointsNotBytes) {
  const FakeFace face;
  const TextLayout layout = LayoutText(&face, "Ёж ёж", {}, {25, 12});
  EXPECT_EQ(layout.totalCharacters, 5);
  EXPECT_EQ(layout.visibleCharacters, 3);  // "Ёж " fits; "ёж" went to the cut second line
  EXPECT_EQ(layout.lines[1].firstCharacter, 3);
}

TEST(TextLayoutTest, KernsPairsAndReplacesMissingGlyphs) {
  const FakeFace face;
  const TextLayout layout = LayoutText(&face, "AV\U0001F600", {}, {UNBOUNDED, UNBOUNDED});
  ASSERT_EQ(layout.glyphs.size(), 3u);
  EXPECT_EQ(layout.glyphs[1].position.x, A - 2);
  EXPECT_EQ(layout.glyphs[2].codePoint, REPLACEMENT_CHARACTER);
  EXPECT_EQ(layout.size.x, 3 * A - 2);
}

TEST(TextLayoutTest, LineSpacingSpreadsLines) {
  const FakeFace face;
  TextStyle style;
  style.lineSpacing = 1.5f;
  const TextLayout layout = LayoutText(&face, "a\nb", style, {100, 29});
  EXPECT_EQ(layout.lines[1].position.y, 18);
  EXPECT_EQ(layout.size.y, 30);  // 18 + a line's box
  EXPECT_EQ(layout.visibleLines, 1);
}

TEST(TextLayoutTest, WithoutAFaceNothingIsPlacedOrVisible) {
  const TextLayout layout = LayoutText(nullptr, "Привет", {}, {100, 100});
  EXPECT_TRUE(layout.lines.empty());
  EXPECT_EQ(layout.totalCharacters, 6);
  EXPECT_EQ(layout.visibleCharacters, 0);
}

}  // namespace
}  // namespace lf
