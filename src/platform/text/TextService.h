// The text service widgets and screens use: the game's font, its glyph atlas, and layout,
// measuring and drawing of texts. Works headless (no window, no video).
#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/Image.h"
#include "platform/render/RenderFrame.h"
#include "platform/text/Font.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextStyle.h"

namespace lf {

class TextService {
 public:
  explicit TextService(const FontOptions& options = FontOptions::Default());
  explicit TextService(Font font);

  // False when the font files were not found: every text then lays out empty and draws nothing.
  bool fontLoaded() const { return font_.loaded(); }

  // See LayoutText. rectSize in pixels, UNBOUNDED for a side without limit.
  TextLayout Layout(std::string_view text, const TextStyle& style, glm::vec2 rectSize);
  // The size of the text on unbounded lines (only `\n` breaks them).
  glm::vec2 Measure(std::string_view text, const TextStyle& style);

  // The layout's visible glyphs in the style's colour, straight alpha (see RasterizeText).
  Image Rasterize(const TextLayout& layout, const TextStyle& style);
  // The text on unbounded lines, in an image of just its size (empty for an empty text).
  Image Rasterize(std::string_view text, const TextStyle& style);

  // Screen quads of the layout's visible glyphs, over the atlas texture (see AppendTextQuads).
  void AppendQuads(const TextLayout& layout, const TextStyle& style, glm::vec2 origin,
                   TextureHandle atlasTexture, std::vector<ScreenQuad>& out);

  Font& font() { return font_; }
  GlyphAtlas& atlas() { return atlas_; }
  const GlyphAtlas& atlas() const { return atlas_; }

 private:
  const FontFace* FaceOf(const TextLayout& layout);

  Font font_;
  GlyphAtlas atlas_;
};

}  // namespace lf
