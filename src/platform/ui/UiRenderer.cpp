// Building the interface's quads.
#include "platform/ui/UiRenderer.h"

#include "platform/render_nodes/RenderScene.h"
#include "platform/scene/Runtime.h"
#include "platform/text/TextService.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiSpriteAtlas.h"
#include "platform/ui/UiTree.h"

namespace lf {

UiRenderer::UiRenderer(Runtime& runtime, RenderScene& renderScene) : runtime_(&runtime), renderScene_(&renderScene) {
  frameSubscription_ = renderScene.onBuildFrame.Subscribe([this](RenderFrame& frame) {
    // A renderer that shows nothing needs no quads; the layout is measured where it is read.
    const RenderScene* scene = renderScene_.Get();
    if (scene && !scene->renderer().WantsDrawLists()) return;
    AppendQuads(frame.screenQuads);
  });
}

UiRenderer::~UiRenderer() {
  if (RenderScene* scene = renderScene_.Get()) glyphs_.Release(scene->renderer());
}

void UiRenderer::AppendQuads(std::vector<ScreenQuad>& out) {
  const std::size_t start = out.size();
  TextService* text = runtime_->Service<TextService>();
  RenderScene* scene = renderScene_.Get();
  if (!text || !scene) {
    DrawCanvases(out, {});
    lastQuadCount_ = out.size() - start;
    return;
  }
  const TextureHandle glyphTexture = glyphs_.Sync(scene->renderer(), text->atlas());
  const int atlasHeight = text->atlas().image().height;
  DrawCanvases(out, glyphTexture);
  if (text->atlas().image().height != atlasHeight) {
    // The atlas grew while texts were drawn, which moves the uvs of the glyphs drawn before:
    // draw again (every glyph is in the atlas now, so it does not grow a second time).
    out.resize(start);
    DrawCanvases(out, glyphTexture);
  }
  glyphs_.Sync(scene->renderer(), text->atlas());
  lastQuadCount_ = out.size() - start;
}

void UiRenderer::DrawCanvases(std::vector<ScreenQuad>& out, TextureHandle glyphTexture) {
  CollectCanvases(*runtime_, canvases_);
  UiDrawContext context;
  context.text = runtime_->Service<TextService>();
  context.glyphTexture = glyphTexture;
  context.sprites = runtime_->Service<UiSpriteAtlas>();
  context.out = &out;
  for (UiCanvas* canvas : canvases_) {
    context.scale = canvas->scaleFactor();
    WalkCanvas(*canvas, [&](const UiVisit& visit) {
      if (visit.group.alpha <= 0.0f) return;
      for (const auto& component : visit.node->components()) {
        auto* graphic = dynamic_cast<UiGraphic*>(component.get());
        if (!graphic || !graphic->isActiveAndEnabled()) continue;
        context.rect = visit.screenRect;
        context.alpha = visit.group.alpha;
        context.clip = visit.clip;
        graphic->Draw(context);
      }
    });
  }
}

}  // namespace lf
