// Raw images as quads.
#include "platform/ui/UiRawImage.h"

#include "platform/render_nodes/RenderComponents.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiConfigReading.h"

namespace lf {

// Draws one quad over the node's rectangle and picks its texture at draw time. The target of a
// linked camera wins over the texture field, which shows again once the weak link yields no
// camera. Configure sets up that link through a node reference.
TextureHandle UiRawImage::drawnTexture() const {
  if (CameraComponent* camera = textureCamera_.Get()) return camera->targetTexture();
  return texture;
}

void UiRawImage::Draw(const UiDrawContext& context) {
  ScreenQuad quad;
  quad.rect = context.rect;
  quad.color = drawnColor();
  quad.texture = drawnTexture();
  quad.uv = uvRect;
  context.Add(quad);
}

void UiRawImage::Configure(const ComponentConfig& config) {
  UiGraphic::Configure(config);
  const JsonReader& f = config.fields();
  uvRect.min = ReadVector2(f, "uvMin", uvRect.min);
  uvRect.max = ReadVector2(f, "uvMax", uvRect.max);
  // The callback keeps its own copy of the reader, so reporting an error never depends on the
  // local reference f.
  config.NodeReference("textureCamera", [this, reader = f](Node* node) {
    CameraComponent* camera = node->GetComponent<CameraComponent>();
    if (!camera) reader.FieldError("textureCamera", "the node \"" + node->name() + "\" has no Camera");
    textureCamera_ = camera;
  });
}

}  // namespace lf
