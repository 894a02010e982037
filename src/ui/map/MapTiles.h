// The floor map's pictures, painted by code at start like the interface's icons: the tile
// background, the sixteen door patterns (a room outline with a passage out of each side that has a
// door) and the icons of the special rooms, white on transparency so the map widgets tint them.
// They go into one sheet texture named in the UiSpriteAtlas ("map/tile.0" .. "map/tile.15",
// "map/back", "map/icon.start", ".boss", ".exit", ".key", ".special"; for the town's plan
// "map/icon.quest", ".hero", ".door", ".entrance").
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/render/Image.h"
#include "platform/render/RenderHandles.h"
#include "ui/icons/UiIconSheet.h"

namespace lf {

class Renderer;
class Runtime;
class UiSpriteAtlas;

// Edge of each map picture in the sheet: a tile is at most a few centimetres on screen.
inline constexpr int MAP_TILE_SIZE = 96;

struct MapTiles {
  static std::span<const std::string_view> Names();
  // A size × size picture, or nothing for an unknown name or a size below 1.
  static std::optional<Image> Paint(std::string_view name, int size);
};

// Every map picture in a grid of eight columns (padded like the icon sheet).
IconSheet BuildMapTileSheet(int tileSize = MAP_TILE_SIZE);

// Uploads the sheet and names every picture in the atlas; the texture, none when refused.
TextureHandle InstallMapTiles(Renderer& renderer, UiSpriteAtlas& atlas, int tileSize = MAP_TILE_SIZE);

// Installs the map pictures into the runtime's atlas through its render scene's renderer unless
// they are there already; false when the runtime has no atlas or no renderer (headless tests
// without them draw untextured tiles).
bool EnsureMapTiles(Runtime& runtime);

}  // namespace lf
