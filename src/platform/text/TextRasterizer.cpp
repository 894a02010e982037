// Compositing atlas glyphs into a text image, and text as screen quads.
#include "platform/text/TextRasterizer.h"

#include <algorithm>
#include <cmath>

namespace lf {
namespace {

// Composites atlas glyphs into a CPU image or emits them as textured screen quads. Both routes
// walk the glyphs of the layout's visible lines and look each one up in the atlas, whose lookup
// may grow it, so pixels and uvs are read after the lookup. The image takes its size from the
// rectangle, or from the measured text along an unbounded side, rounded up so that a part pixel
// still gets a column or row.
glm::ivec2 ImageSize(const TextLayout& layout) {
  const auto side = [](float rect, float text) {
    return static_cast<int>(std::ceil(std::max(std::isfinite(rect) ? rect : text, 0.0f)));
  };
  return {side(layout.rectSize.x, layout.size.x), side(layout.rectSize.y, layout.size.y)};
}

template <typename Visit>
void ForEachVisibleGlyph(const TextLayout& layout, Visit&& visit) {
  for (const TextLine& line : layout.lines) {
    if (!line.visible) continue;
    for (int g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) visit(layout.glyphs[g]);
  }
}

}  // namespace

Image RasterizeText(const TextLayout& layout, const glm::vec4& color, const FontFace* face,
                    GlyphAtlas& atlas) {
  const glm::ivec2 size = ImageSize(layout);
  if (size.x <= 0 || size.y <= 0) return Image{};
  // The RGB is final from here on; the loops below write just the fourth byte of each pixel.
  // Without a face the image keeps its size with alpha 0.
  Image image = Image::Filled(size.x, size.y, {color.r, color.g, color.b, 0.0f});
  if (!face) return image;
  // Coverage goes straight into the alpha channel, united where glyphs overlap (kerned pairs).
  ForEachVisibleGlyph(layout, [&](const PlacedGlyph& placed) {
    const std::optional<AtlasGlyph> glyph = atlas.Find(*face, placed.codePoint);
    if (!glyph || !glyph->hasInk()) return;
    // Fetched per glyph, after Find, because a lookup that grows the atlas can change its pixels
    // and width.
    const Image& source = atlas.image();
    const glm::ivec2 at = glm::ivec2(placed.position) + glyph->offset;
    const int x0 = std::max(0, -at.x), x1 = std::min(glyph->size.x, size.x - at.x);
    // Clips the glyph's rows to the image: with at.y = -3 the copy starts at row 3, and a 10-row
    // glyph at y 95 of a 100-row image stops after 5.
    const int y0 = std::max(0, -at.y), y1 = std::min(glyph->size.y, size.y - at.y);
    for (int y = y0; y < y1; ++y) {
      const std::uint8_t* from =
          &source.pixels[(static_cast<std::size_t>(glyph->pixel.y + y) * source.width + glyph->pixel.x) * 4 + 3];
      std::uint8_t* to = &image.pixels[(static_cast<std::size_t>(at.y + y) * size.x + at.x) * 4 + 3];
      for (int x = x0; x < x1; ++x) {
        const unsigned alpha = from[x * 4];
        std::uint8_t& target = to[x * 4];
        // Union of two coverages, a + t(1 - a), with 127 added for rounding: 128 over 128 gives
        // 128 + 16383 / 255 = 192. The result can't pass 255, so the cast loses nothing.
        target = static_cast<std::uint8_t>(alpha + (target * (255u - alpha) + 127u) / 255u);
      }
    }
  });
  // Applied once the union is complete, so the overlap of two glyphs fades like the rest of the
  // text: full coverage at alpha 0.5 becomes 128.
  const float colorAlpha = std::clamp(color.a, 0.0f, 1.0f);
  if (colorAlpha < 1.0f) {
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
      image.pixels[i] = static_cast<std::uint8_t>(std::lround(image.pixels[i] * colorAlpha));
    }
  }
  return image;
}

void AppendTextQuads(const TextLayout& layout, const glm::vec4& color, glm::vec2 origin,
                     const FontFace& face, GlyphAtlas& atlas, TextureHandle atlasTexture,
                     std::vector<ScreenQuad>& out) {
  // Set when both sides are finite; with an UNBOUNDED side the quads carry no clip.
  std::optional<ScreenRect> clip;
  if (std::isfinite(layout.rectSize.x) && std::isfinite(layout.rectSize.y)) {
    clip = ScreenRect{origin.x, origin.y, layout.rectSize.x, layout.rectSize.y};
  }
  // Find may grow the atlas, which moves the uvs of glyphs found earlier: look every glyph up
  // first, then read the final uvs.
  ForEachVisibleGlyph(layout, [&](const PlacedGlyph& placed) { atlas.Find(face, placed.codePoint); });
  ForEachVisibleGlyph(layout, [&](const PlacedGlyph& placed) {
    const std::optional<AtlasGlyph> glyph = atlas.Find(face, placed.codePoint);
    if (!glyph || !glyph->hasInk()) return;
    ScreenQuad quad;
    const glm::vec2 at = origin + placed.position + glm::vec2(glyph->offset);
    quad.rect = {at.x, at.y, static_cast<float>(glyph->size.x), static_cast<float>(glyph->size.y)};
    quad.color = color;
    quad.texture = atlasTexture;
    quad.uv = glyph->uv;
    quad.clip = clip;
    out.push_back(quad);
  });
}

}  // namespace lf
