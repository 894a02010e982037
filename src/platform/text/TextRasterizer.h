// Turns a laid-out text into pixels: one image of its rectangle, or screen quads over a glyph atlas.
#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Image.h"
#include "platform/render/RenderFrame.h"
#include "platform/text/FontFace.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextLayout.h"

namespace lf {

// The visible lines of the layout drawn in colour, with straight (not premultiplied) alpha: every
// pixel has the colour's RGB and alpha = glyph coverage × colour alpha, as the renderer's alpha
// blending expects. The image covers the layout's rectangle (its text size along an UNBOUNDED
// side, rounded up); glyphs outside it are cut. The face must be the one the layout was made with;
// without one (no font) the image stays transparent.
Image RasterizeText(const TextLayout& layout, const glm::vec4& color, const FontFace* face,
                    GlyphAtlas& atlas);

// One screen quad per visible inked glyph, the layout's rectangle placed with its top-left at
// origin (screen pixels), clipped to that rectangle. The quads' uvs are valid for the atlas as it
// is after the call: build them again when the atlas's revision changes.
void AppendTextQuads(const TextLayout& layout, const glm::vec4& color, glm::vec2 origin,
                     const FontFace& face, GlyphAtlas& atlas, TextureHandle atlasTexture,
                     std::vector<ScreenQuad>& out);

}  // namespace lf
