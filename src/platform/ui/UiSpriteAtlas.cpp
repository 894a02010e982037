// Named sprites.
#include "platform/ui/UiSpriteAtlas.h"

namespace lf {

// Stores copies of sprites under their names, whether given whole or cut from a sheet, and looks
// them up by name.
void UiSpriteAtlas::Add(std::string name, const UiSprite& sprite) { sprites_[std::move(name)] = sprite; }

void UiSpriteAtlas::AddFromSheet(std::string name, TextureHandle texture, glm::ivec2 textureSize,
                                 const ScreenRect& pixels) {
  UiSprite sprite;
  sprite.texture = texture;
  sprite.size = {pixels.width, pixels.height};
  // A sheet without a size keeps the default uv, avoiding a division by zero. On a 256×256 sheet,
  // pixels (0, 0, 64, 64) give uv (0, 0.75) to (0.25, 1).
  if (textureSize.x > 0 && textureSize.y > 0) {
    const glm::vec2 sheet(textureSize);
    // Texture v grows upwards while sheet pixels count rows from the top.
    sprite.uv.min = {pixels.x / sheet.x, 1.0f - (pixels.y + pixels.height) / sheet.y};
    sprite.uv.max = {(pixels.x + pixels.width) / sheet.x, 1.0f - pixels.y / sheet.y};
  }
  Add(std::move(name), sprite);
}

std::optional<UiSprite> UiSpriteAtlas::Find(std::string_view name) const {
  const auto found = sprites_.find(name);
  if (found == sprites_.end()) return std::nullopt;
  return found->second;
}

}  // namespace lf
