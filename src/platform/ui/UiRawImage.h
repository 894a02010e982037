// A texture shown as it is (a part of it by uvRect): a camera's picture for the mini map, the
// hero preview and item icons.
#pragma once

#include "platform/render/RenderFrame.h"
#include "platform/render/RenderHandles.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/scene/Weak.h"
#include "platform/ui/UiGraphic.h"

namespace lf {

class UiRawImage : public UiGraphic {
 public:
  TextureHandle texture;  // none (and no camera): the plain colour
  UvRect uvRect;

  // Shows what the camera draws into its render target, whatever the texture field says.
  void SetTextureCamera(CameraComponent* camera) { textureCamera_ = camera; }
  TextureHandle drawnTexture() const;

  void Draw(const UiDrawContext& context) override;
  // "color", "raycastTarget", "uvMin", "uvMax", "textureCamera" (a node with a Camera).
  void Configure(const ComponentConfig& config) override;

 private:
  Weak<CameraComponent> textureCamera_;
};

}  // namespace lf
