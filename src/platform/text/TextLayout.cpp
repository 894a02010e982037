// Greedy line breaking and alignment of a text in its rectangle.
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/text/Utf8.h"

namespace lf {
namespace {

bool IsSpace(char32_t codePoint) { return codePoint == U' ' || codePoint == U'\t'; }

float AlignFactor(HorizontalAlign align) {
  switch (align) {
    case HorizontalAlign::Left: return 0.0f;
    case HorizontalAlign::Center: return 0.5f;
    case HorizontalAlign::Right: return 1.0f;
  }
  return 0.0f;
}

float AlignFactor(VerticalAlign align) {
  switch (align) {
    case VerticalAlign::Top: return 0.0f;
    case VerticalAlign::Middle: return 0.5f;
    case VerticalAlign::Bottom: return 1.0f;
  }
  return 0.0f;
}

// Builds the lines of one text, glyph by glyph; positions are along the line until Place.
class LineBreaker {
 public:
  LineBreaker(const FontFace& face, const TextStyle& style, float maxWidth, TextLayout& layout)
      : face_(face), wrap_(style.wrap), maxWidth_(maxWidth), layout_(layout) {}

  void Add(int character, char32_t codePoint) {
    if (codePoint == U'\n') {
      EndLine(GlyphCount(), character + 1, width_);
      return;
    }
    const bool space = IsSpace(codePoint);
    const auto [drawn, advance] = Resolve(space ? U' ' : codePoint);
    const bool lineHasGlyphs = GlyphCount() > lineFirstGlyph_;
    float x = penX_ + (lineHasGlyphs ? face_.Kerning(previous_, drawn) : 0);
    if (space) {
      wordStart_ = -1;
    } else {
      if (wordStart_ < 0) {
        wordStart_ = GlyphCount();
        wordAfterSpace_ = lineHasGlyphs;
        widthBeforeWord_ = width_;
      }
      if (wrap_ && x + advance > maxWidth_ && lineHasGlyphs) x = Break(character, x, advance);
      width_ = x + advance;
    }
    layout_.glyphs.push_back({drawn, character, {x, 0.0f}, advance, LineIndex()});
    penX_ = x + advance;
    previous_ = drawn;
  }

  void Finish(int characterCount) {
    if (characterCount > 0) EndLine(GlyphCount(), characterCount, width_);
  }

 private:
  int GlyphCount() const { return static_cast<int>(layout_.glyphs.size()); }
  int LineIndex() const { return static_cast<int>(layout_.lines.size()); }

  // The glyph drawn for the code point and its advance: U+FFFD for one the face lacks.
  std::pair<char32_t, int> Resolve(char32_t codePoint) const {
    if (const auto advance = face_.Advance(codePoint)) return {codePoint, *advance};
    if (const auto advance = face_.Advance(REPLACEMENT_CHARACTER)) return {REPLACEMENT_CHARACTER, *advance};
    return {codePoint, 0};
  }

  // The glyph of the character, at x with its advance, crosses the right edge. Moves the word it
  // belongs to onto a new line when a space comes before the word on this line; when there is no
  // such space, or the word alone is still too wide, the new line starts at this glyph instead.
  // Returns the glyph's x on its line.
  float Break(int character, float x, int advance) {
    if (wordAfterSpace_) {
      const int wordStart = wordStart_;
      const bool wordHasGlyphs = wordStart < GlyphCount();
      const float shift = wordHasGlyphs ? layout_.glyphs[wordStart].position.x : x;
      const int firstCharacter = wordHasGlyphs ? layout_.glyphs[wordStart].character : character;
      const float wordPenX = penX_ - shift;
      const float wordWidth = wordHasGlyphs ? width_ - shift : 0.0f;
      EndLine(wordStart, firstCharacter, widthBeforeWord_);
      for (int i = wordStart; i < GlyphCount(); ++i) {
        layout_.glyphs[i].position.x -= shift;
        layout_.glyphs[i].line = LineIndex();
      }
      penX_ = wordPenX;
      width_ = wordWidth;
      wordStart_ = wordStart;
      x -= shift;
    }
    if (x + advance > maxWidth_ && GlyphCount() > lineFirstGlyph_) {
      EndLine(GlyphCount(), character, width_);
      wordStart_ = GlyphCount();
      x = 0.0f;
    }
    return x;
  }

  // Closes the line made of glyphs [lineFirstGlyph_, endGlyph) and characters up to endCharacter.
  void EndLine(int endGlyph, int endCharacter, float width) {
    TextLine line;
    line.firstGlyph = lineFirstGlyph_;
    line.glyphCount = endGlyph - lineFirstGlyph_;
    line.firstCharacter = lineFirstCharacter_;
    line.characterCount = endCharacter - lineFirstCharacter_;
    line.width = std::max(width, 0.0f);
    layout_.lines.push_back(line);
    lineFirstGlyph_ = endGlyph;
    lineFirstCharacter_ = endCharacter;
    penX_ = 0.0f;
    width_ = 0.0f;
    wordStart_ = -1;
    wordAfterSpace_ = false;
  }

  const FontFace& face_;
  const bool wrap_;
  const float maxWidth_;
  TextLayout& layout_;
  int lineFirstGlyph_ = 0;
  int lineFirstCharacter_ = 0;
  float penX_ = 0.0f;
  float width_ = 0.0f;  // end of the line's last glyph that is not a space
  int wordStart_ = -1;  // first glyph of the word being laid, -1 between words
  bool wordAfterSpace_ = false;  // a space precedes the word on this line: it may move down
  float widthBeforeWord_ = 0.0f;
  char32_t previous_ = 0;
};

}  // namespace

TextLayout LayoutText(const FontFace* face, std::string_view text, const TextStyle& style,
                      glm::vec2 rectSize) {
  TextLayout layout;
  layout.rectSize = rectSize;
  const std::vector<char32_t> codePoints = DecodeUtf8(text);
  layout.totalCharacters = static_cast<int>(codePoints.size());
  if (!face) return layout;

  layout.face = face->key();
  layout.ascent = face->ascent();
  layout.lineHeight = static_cast<float>(face->lineHeight());
  layout.glyphs.reserve(codePoints.size());
  LineBreaker breaker(*face, style, style.wrap ? rectSize.x : UNBOUNDED, layout);
  for (std::size_t i = 0; i < codePoints.size(); ++i) breaker.Add(static_cast<int>(i), codePoints[i]);
  breaker.Finish(layout.totalCharacters);

  const float step = std::round(layout.lineHeight * std::max(style.lineSpacing, 0.0f));
  const auto blockHeight = [&](int lineCount) {
    return lineCount > 0 ? static_cast<float>(lineCount - 1) * step + layout.lineHeight : 0.0f;
  };
  const int lineCount = static_cast<int>(layout.lines.size());
  while (layout.visibleLines < lineCount && blockHeight(layout.visibleLines + 1) <= rectSize.y) {
    ++layout.visibleLines;
  }
  float widest = 0.0f;
  for (const TextLine& line : layout.lines) widest = std::max(widest, line.width);
  layout.size = {widest, blockHeight(lineCount)};

  const float boxWidth = std::isfinite(rectSize.x) ? rectSize.x : widest;
  const float boxHeight = std::isfinite(rectSize.y) ? rectSize.y : layout.size.y;
  const float top =
      std::round((boxHeight - blockHeight(layout.visibleLines)) * AlignFactor(style.vertical));
  for (int i = 0; i < lineCount; ++i) {
    TextLine& line = layout.lines[i];
    line.visible = i < layout.visibleLines;
    line.position = {std::round((boxWidth - line.width) * AlignFactor(style.horizontal)),
                     top + static_cast<float>(i) * step};
    if (line.visible) layout.visibleCharacters += line.characterCount;
    for (int g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
      layout.glyphs[g].position += line.position;
    }
  }
  return layout;
}

}  // namespace lf
