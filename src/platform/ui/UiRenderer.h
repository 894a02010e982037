// Draws the interface: on every RenderScene::onBuildFrame it walks the active canvases bottom
// first and appends each graphic's screen quads (canvas group alpha applied, masks as clips).
// Texts draw over the runtime's TextService glyph atlas, which it keeps uploaded as a texture.
// For a renderer that wants no draw lists (the headless game) it appends nothing.
#pragma once

#include <vector>

#include "platform/events/Event.h"
#include "platform/render/RenderFrame.h"
#include "platform/scene/Weak.h"
#include "platform/text/GlyphAtlasTexture.h"

namespace lf {

class RenderScene;
class Runtime;
class UiCanvas;

class UiRenderer : public Trackable {
 public:
  UiRenderer(Runtime& runtime, RenderScene& renderScene);
  // Gives the glyph texture back to the renderer (destroy this before the RenderScene).
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Appends the quads of every active canvas, bottom first.
  void AppendQuads(std::vector<ScreenQuad>& out);
  // Quads appended by the last AppendQuads.
  std::size_t lastQuadCount() const { return lastQuadCount_; }

 private:
  void DrawCanvases(std::vector<ScreenQuad>& out, TextureHandle glyphTexture);

  Runtime* runtime_;
  Weak<RenderScene> renderScene_;
  GlyphAtlasTexture glyphs_;
  Subscription frameSubscription_;
  std::vector<UiCanvas*> canvases_;
  std::size_t lastQuadCount_ = 0;
};

}  // namespace lf
