// All interface icons painted into one sheet texture and named in the UiSpriteAtlas, so templates
// can say "sprite": "icons/attack". BuildIconSheet is the pure part (pixels and where each icon
// lies); InstallIcons uploads the sheet through the renderer and adds the sprites.
#pragma once

#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderHandles.h"

namespace lf {

class Renderer;
class UiSpriteAtlas;

struct IconSheet {
  struct Placed {
    std::string name;
    ScreenRect pixels;  // from the sheet's top-left
  };
  Image image;
  std::vector<Placed> icons;
};

// Edge of each icon in the game's sheet: big enough for a 16 mm button on a 400 dpi phone.
inline constexpr int ICON_SIZE = 128;
// Transparent pixels around each icon, so linear filtering never picks up a neighbour.
inline constexpr int ICON_PADDING = 2;

// Every IconPainter icon of iconSize pixels in a grid of eight columns.
IconSheet BuildIconSheet(int iconSize = ICON_SIZE);

// Paints the sheet, makes its texture and adds every icon to the atlas. Returns the texture (the
// caller may destroy it with the renderer), none when the renderer refused it.
TextureHandle InstallIcons(Renderer& renderer, UiSpriteAtlas& atlas, int iconSize = ICON_SIZE);

}  // namespace lf
