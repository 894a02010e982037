// Lays a text out in a rectangle: lines broken at spaces and `\n`, each glyph's pen position,
// the text's size, and how many characters fit. This is the measurer widgets and screens use.
#pragma once

#include <limits>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/text/FontFace.h"
#include "platform/text/TextStyle.h"

namespace lf {

// A rectangle side without limit: no wrapping across it, no cutting along it.
inline constexpr float UNBOUNDED = std::numeric_limits<float>::infinity();

struct PlacedGlyph {
  char32_t codePoint = 0;  // what is drawn: U+FFFD in place of a character the font lacks
  int character = 0;       // index of the code point in the text
  glm::vec2 position{0.0f};  // the pen on the line's top edge, pixels from the rectangle's top-left
  int advance = 0;
  int line = 0;
};

struct TextLine {
  int firstGlyph = 0;
  int glyphCount = 0;
  // The line's characters run up to the next line's first one, so the spaces or the `\n` that
  // ended it count as its own.
  int firstCharacter = 0;
  int characterCount = 0;
  glm::vec2 position{0.0f};  // top-left of the line's box in the rectangle
  float width = 0.0f;        // to the end of its last glyph that is not a space
  bool visible = false;      // wholly inside the rectangle's height
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  // every character but `\n`, spaces included, in text order
  std::vector<TextLine> lines;      // none for an empty text
  glm::vec2 rectSize{0.0f};
  glm::vec2 size{0.0f};      // the widest line by the height of all lines
  FaceKey face;              // the face it was measured with (pixel size 0: no font)
  int ascent = 0;            // line top to baseline
  float lineHeight = 0.0f;   // the height of one line's box
  int totalCharacters = 0;   // code points of the text, `\n` included
  int visibleCharacters = 0; // characters of the lines that fit in the rectangle's height
  int visibleLines = 0;      // the first lines that fit; the rest are cut

  bool overflows() const { return visibleCharacters < totalCharacters; }
};

// Lays the text out with the face in a rectangle of rectSize pixels (UNBOUNDED for no limit).
// Lines break at `\n` and, with wrapping, before the word that would cross the right edge; a word
// wider than the rectangle breaks between characters, and a line always takes at least one glyph.
// Lines are kept from the top while their whole box fits in the height; the kept block is then
// aligned in the rectangle. Positions are whole pixels. Without a face (no font) nothing is placed
// and nothing is visible.
TextLayout LayoutText(const FontFace* face, std::string_view text, const TextStyle& style,
                      glm::vec2 rectSize);

}  // namespace lf
