// Named sprites, so templates can name the picture of an image ("sprite": "icons/potion"). The
// code that makes the textures (icons drawn at start, sheets loaded from content) adds them;
// installed as the runtime's UiSpriteAtlas service.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/ui/UiSprite.h"

namespace lf {

class UiSpriteAtlas {
 public:
  // A later sprite of the same name replaces the earlier one.
  void Add(std::string name, const UiSprite& sprite);
  // A part of a sheet texture of textureSize pixels, given in pixels from its top-left.
  void AddFromSheet(std::string name, TextureHandle texture, glm::ivec2 textureSize, const ScreenRect& pixels);

  std::optional<UiSprite> Find(std::string_view name) const;
  std::size_t size() const { return sprites_.size(); }

 private:
  std::map<std::string, UiSprite, std::less<>> sprites_;
};

}  // namespace lf
