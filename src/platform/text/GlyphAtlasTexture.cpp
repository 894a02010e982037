// Uploading the glyph atlas to the renderer.
#include "platform/text/GlyphAtlasTexture.h"

namespace lf {

// Both branches store the revision they uploaded, so calls with an unchanged atlas just return the
// handle.
TextureHandle GlyphAtlasTexture::Sync(Renderer& renderer, const GlyphAtlas& atlas) {
  if (!texture_) {
    texture_ = renderer.CreateTexture(atlas.image(), {TextureFilter::Linear, TextureWrap::Clamp});
    revision_ = atlas.revision();
  } else if (revision_ != atlas.revision()) {
    renderer.UpdateTexture(texture_, atlas.image());
    revision_ = atlas.revision();
  }
  return texture_;
}

void GlyphAtlasTexture::Release(Renderer& renderer) {
  if (texture_) renderer.DestroyTexture(texture_);
  // An empty handle makes a second Release harmless and the next Sync create a new texture.
  texture_ = {};
}

}  // namespace lf
