// Draws an item's preview model into an off-screen texture for the screens.
#pragma once

#include "platform/render/RenderHandles.h"

namespace lf {

struct ItemConfig;

class ItemPreviewRenderer {
 public:
  virtual ~ItemPreviewRenderer() = default;
  // Logs "No preview view [name]" and draws nothing for an item without a preview model.
  virtual void Render(const ItemConfig& item, TextureHandle texture) = 0;
};

}  // namespace lf
