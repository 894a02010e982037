// The text service: a font, its atlas, and the layout and drawing functions bound to them.
#include "platform/text/TextService.h"

#include "platform/text/TextRasterizer.h"

namespace lf {

// Binds one font and one glyph atlas to the free layout and drawing functions. Layout picks a face
// by the style's size and weight, and the result records that face; drawing finds it again from
// the layout, so glyph images match the measured positions.
TextService::TextService(const FontOptions& options) : font_(Font::Load(options)) {}

TextService::TextService(Font font) : font_(std::move(font)) {}

TextLayout TextService::Layout(std::string_view text, const TextStyle& style, glm::vec2 rectSize) {
  return LayoutText(font_.Face(style.fontSize, style.bold), text, style, rectSize);
}

glm::vec2 TextService::Measure(std::string_view text, const TextStyle& style) {
  return Layout(text, style, {UNBOUNDED, UNBOUNDED}).size;
}

Image TextService::Rasterize(const TextLayout& layout, const TextStyle& style) {
  // Of the style, just the colour counts here: a different font size or weight in it doesn't alter
  // a finished layout.
  return RasterizeText(layout, style.color, FaceOf(layout), atlas_);
}

Image TextService::Rasterize(std::string_view text, const TextStyle& style) {
  return Rasterize(Layout(text, style, {UNBOUNDED, UNBOUNDED}), style);
}

void TextService::AppendQuads(const TextLayout& layout, const TextStyle& style, glm::vec2 origin,
                              TextureHandle atlasTexture, std::vector<ScreenQuad>& out) {
  if (const FontFace* face = FaceOf(layout)) {
    AppendTextQuads(layout, style.color, origin, *face, atlas_, atlasTexture, out);
  }
}

const FontFace* TextService::FaceOf(const TextLayout& layout) {
  // Pixel size 0 marks a layout made without a font; drawing then gets a null face.
  if (layout.face.pixelSize <= 0) return nullptr;
  return font_.Face(layout.face.pixelSize, layout.face.bold);
}

}  // namespace lf
