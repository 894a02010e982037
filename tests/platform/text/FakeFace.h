// A face with whole-number metrics for exact layout tests: every glyph advances 10 pixels,
// lines are 12 high, and each inked glyph is a solid block.
#pragma once

#include <optional>
#include <set>

#include "platform/text/FontFace.h"

namespace lf::test {

class FakeFace final : public FontFace {
 public:
  static constexpr int ADVANCE = 10;
  static constexpr int LINE_HEIGHT = 12;
  static constexpr int ASCENT = 9;

  explicit FakeFace(glm::ivec2 glyphSize = {6, 8}, FaceKey key = {12, false})
      : glyphSize_(glyphSize), key_(key) {}

  FaceKey key() const override { return key_; }
  int ascent() const override { return ASCENT; }
  int lineHeight() const override { return LINE_HEIGHT; }
  std::optional<int> Advance(char32_t codePoint) const override {
    if (missing.count(codePoint)) return std::nullopt;
    return ADVANCE;
  }
  // "AV" sits 2 pixels closer, as a real font's kerning would.
  int Kerning(char32_t previous, char32_t next) const override {
    return previous == U'A' && next == U'V' ? -2 : 0;
  }
  std::optional<GlyphBitmap> Render(char32_t codePoint) const override {
    ++renders;
    if (codePoint == U' ' || missing.count(codePoint)) return std::nullopt;
    return GlyphBitmap{Image::Filled(glyphSize_.x, glyphSize_.y, {1.0f, 1.0f, 1.0f, 1.0f}), {2, 1}};
  }

  std::set<char32_t> missing{U'\U0001F600'};
  mutable int renders = 0;

 private:
  glm::ivec2 glyphSize_;
  FaceKey key_;
};

}  // namespace lf::test
