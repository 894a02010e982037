// Keeps one renderer texture in step with a glyph atlas, uploading only when the atlas changed.
#pragma once

#include <cstdint>

#include "platform/render/Renderer.h"
#include "platform/text/GlyphAtlas.h"

namespace lf {

class GlyphAtlasTexture {
 public:
  // The texture showing the atlas as it is now: created on first use, updated when the atlas's
  // revision moved since the last call. The texture belongs to the renderer (it goes with it).
  TextureHandle Sync(Renderer& renderer, const GlyphAtlas& atlas);
  void Release(Renderer& renderer);

 private:
  TextureHandle texture_;
  std::uint64_t revision_ = 0;
};

}  // namespace lf
