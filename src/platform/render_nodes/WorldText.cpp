/*
 * Turns a string and a style into a texture and queues at most one draw per call of AppendTo. The
 * setters only mark the text dirty; rasterising waits for AppendTo, so several changes between two
 * frames cost one texture. The texture comes from the renderer of the scene joined in OnEnable,
 * and Release gives it back there.
 */
#include "platform/render_nodes/WorldText.h"

#include "platform/render/RenderFrame.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/text/TextService.h"

namespace lf {

WorldText::~WorldText() { Release(); }

void WorldText::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  dirty_ = true;
}

void WorldText::SetStyle(const TextStyle& style) {
  style_ = style;
  dirty_ = true;
}

void WorldText::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  text_ = f.String("text", text_);
  style_.fontSize = f.IntIn("fontSize", MIN_FONT_SIZE, MAX_FONT_SIZE, 48);
  style_.bold = f.Bool("bold", style_.bold);
  style_.color = f.Color("color", style_.color);
  style_.wrap = false;
  style_.horizontal = HorizontalAlign::Center;
  worldHeight = f.Float("worldHeight", worldHeight);
  if (worldHeight <= 0.0f) f.FieldError("worldHeight", "must be above 0");
}

void WorldText::OnEnable() {
  if (RenderScene* scene = runtime().Service<RenderScene>()) {
    scene_ = scene;
    scene->Join(*this);
  }
}

void WorldText::OnDestroy() { Release(); }

// Runs before each re-raster, from OnDestroy and from the destructor; clearing the handle makes a
// repeated call do nothing.
void WorldText::Release() {
  if (RenderScene* scene = scene_.Get(); scene && texture_) scene->renderer().DestroyTexture(texture_);
  texture_ = {};
}

void WorldText::AppendTo(RenderFrame& frame) {
  if (dirty_) {
    dirty_ = false;
    // The old texture goes first, so a text that became empty draws nothing.
    Release();
    TextService* text = runtime().Service<TextService>();
    RenderScene* scene = scene_.Get();
    if (!text || !scene || text_.empty()) return;
    // Rasterised in white; the draw's colour tints it, so a colour change needs no new texture.
    TextStyle white = style_;
    white.color = glm::vec4(1.0f);
    Image image = text->Rasterize(text_, white);
    if (image.empty()) return;
    texture_ = scene->renderer().CreateTexture(image);
    float lineHeight = static_cast<float>(style_.fontSize) * 1.2f;
    // With fontSize 48 a line is 57.6 pixels; worldHeight 0.5 then gives about 0.00868 units per
    // pixel, so an image 200 pixels wide becomes about 1.74 units wide.
    float unitsPerPixel = worldHeight / lineHeight;
    size_ = glm::vec2(static_cast<float>(image.width), static_cast<float>(image.height)) * unitsPerPixel;
  }
  if (!texture_) return;
  frame.texts.push_back({texture_, node().position(), size_, pivot, style_.color, node().layer()});
}

}  // namespace lf
