// The map pictures: every door pattern opens exactly the sides of its mask, the sheet names every
// picture, and unknown names paint nothing.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "platform/render/NullRenderer.h"
#include "platform/ui/UiSpriteAtlas.h"
#include "ui/map/MapTiles.h"

namespace lf {
namespace {

constexpr int SIZE = 96;

float Alpha(const Image& image, float u, float v) {
  const int x = static_cast<int>(u * SIZE);
  const int y = static_cast<int>(v * SIZE);
  return image.pixels[(static_cast<std::size_t>(y) * SIZE + x) * 4 + 3] / 255.0f;
}

TEST(MapTiles, EachPatternOpensExactlyTheSidesOfItsMask) {
  // Per side (Up, Right, Down, Left, in picture units with y down): a point on the passage near the
  // tile's edge, and one just beside it, where only the outline's corner ever is.
  struct Side {
    glm::vec2 passage;
    glm::vec2 beside;
  };
  const std::array<Side, 4> sides{{{{0.5f, 0.05f}, {0.4f, 0.05f}},
                                   {{0.95f, 0.5f}, {0.95f, 0.4f}},
                                   {{0.5f, 0.95f}, {0.6f, 0.95f}},
                                   {{0.05f, 0.5f}, {0.05f, 0.6f}}}};
  for (int mask = 0; mask < 16; ++mask) {
    const std::optional<Image> tile = MapTiles::Paint("map/tile." + std::to_string(mask), SIZE);
    ASSERT_TRUE(tile) << mask;
    for (int side = 0; side < 4; ++side) {
      const bool door = (mask & (1 << side)) != 0;
      EXPECT_EQ(Alpha(*tile, sides[side].passage.x, sides[side].passage.y) > 0.5f, door) << "mask " << mask << " side " << side;
      EXPECT_LT(Alpha(*tile, sides[side].beside.x, sides[side].beside.y), 0.5f) << "mask " << mask << " side " << side;
    }
    EXPECT_GT(Alpha(*tile, 0.5f, 0.245f), 0.5f) << "the outline";
    EXPECT_LT(Alpha(*tile, 0.5f, 0.5f), 0.5f) << "the room's floor stays open for the icon";
  }
}

TEST(MapTiles, UnknownNamesAndSizesPaintNothing) {
  for (const char* name : {"map/tile.16", "map/tile.", "map/tile.x", "map/tile.123", "map/icon.castle", "icons/attack"}) {
    EXPECT_FALSE(MapTiles::Paint(name, SIZE)) << name;
  }
  EXPECT_FALSE(MapTiles::Paint("map/back", 0));
}

TEST(MapTiles, TheSheetNamesEveryPictureInTheAtlasOnce) {
  const IconSheet sheet = BuildMapTileSheet(32);
  std::set<std::string> names;
  for (const IconSheet::Placed& placed : sheet.icons) {
    EXPECT_TRUE(names.insert(placed.name).second) << placed.name;
    EXPECT_LE(placed.pixels.x + placed.pixels.width, static_cast<float>(sheet.image.width));
    EXPECT_LE(placed.pixels.y + placed.pixels.height, static_cast<float>(sheet.image.height));
  }
  EXPECT_EQ(names.size(), MapTiles::Names().size()) << "every name paints";

  NullRenderer renderer;
  UiSpriteAtlas atlas;
  ASSERT_TRUE(InstallMapTiles(renderer, atlas, 32));
  for (const std::string_view name : MapTiles::Names()) EXPECT_TRUE(atlas.Find(name)) << name;
}

}  // namespace
}  // namespace lf
