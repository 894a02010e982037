// One typeface at one pixel size: what layout measures and what the glyph atlas draws from.
#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "platform/render/Image.h"

namespace lf {

// Identifies a face among those of a font: glyph atlases key their glyphs by it.
struct FaceKey {
  int pixelSize = 0;
  bool bold = false;
  friend bool operator==(const FaceKey&, const FaceKey&) = default;
};

// A glyph's coverage as an image (white, straight alpha = coverage), cropped to its ink.
struct GlyphBitmap {
  Image image;
  glm::ivec2 offset{0};  // the image's top-left from the pen position on the line's top edge
};

class FontFace {
 public:
  virtual ~FontFace() = default;

  virtual FaceKey key() const = 0;
  // Pixels from the line's top edge to the baseline.
  virtual int ascent() const = 0;
  // Pixels from one baseline to the next at line spacing 1.
  virtual int lineHeight() const = 0;
  // How far the pen moves after the glyph; nothing when the face has no such glyph.
  virtual std::optional<int> Advance(char32_t codePoint) const = 0;
  // The adjustment of the pen between two neighbouring glyphs (negative: closer).
  virtual int Kerning(char32_t previous, char32_t next) const = 0;
  // The glyph's ink; nothing for a glyph without ink (a space) or one the face lacks.
  virtual std::optional<GlyphBitmap> Render(char32_t codePoint) const = 0;
};

}  // namespace lf
