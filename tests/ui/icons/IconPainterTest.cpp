// The interface icons: every name paints a picture that is not empty, keeps clear of its edges,
// is the same on every run and at every size reads as the same shape; the sheet places each one
// apart, and installing it names them all in the sprite atlas.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/render/NullRenderer.h"
#include "platform/ui/UiSpriteAtlas.h"
#include "ui/icons/IconPainter.h"
#include "ui/icons/UiIconSheet.h"

namespace lf {
namespace {

// Judges the icons by measures instead of stored pictures: the share of the square that is
// painted, the strongest alpha on the border, and exact equality between two paintings. The loops
// take their names from IconPainter::Names, so a new icon is checked without a change here. The
// sheet tests then compare the placed pixels with a separate painting of the same icon, and look
// each name up in the atlas after installing. Coverage reads every fourth byte as alpha, so it
// needs images of four bytes per pixel.
float Coverage(const Image& image) {
  double sum = 0.0;
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) sum += image.pixels[i] / 255.0;
  return static_cast<float>(sum / (image.width * image.height));
}

// The largest alpha on the outermost ring of pixels.
int EdgeAlpha(const Image& image) {
  int most = 0;
  for (int i = 0; i < image.width; ++i) {
    // One index walks all four sides at once, which needs a square image. Corners are read twice,
    // and that does not alter a maximum.
    for (const glm::ivec2 p : {glm::ivec2(i, 0), glm::ivec2(i, image.height - 1), glm::ivec2(0, i), glm::ivec2(image.width - 1, i)}) {
      most = std::max(most, static_cast<int>(image.At(p.x, p.y).a));
    }
  }
  return most;
}

TEST(IconPainterTest, EveryIconIsDrawnWithinItsBoundsTheSameEachTime) {
  std::set<std::string> seen;
  for (const std::string_view name : IconPainter::Names()) {
    SCOPED_TRACE(std::string(name));
    EXPECT_TRUE(name.starts_with("icons/"));
    // The second part of the insert result is false when the name was already in the set.
    EXPECT_TRUE(seen.insert(std::string(name)).second) << "named twice";
    for (const int size : {40, 128}) {
      const std::optional<Image> icon = IconPainter::Paint(name, size);
      // Stops the test at once, because the lines below read the image through the optional.
      ASSERT_TRUE(icon.has_value());
      ASSERT_TRUE(icon->valid());
      EXPECT_EQ(icon->width, size);
      EXPECT_EQ(icon->height, size);
      const float coverage = Coverage(*icon);
      EXPECT_GT(coverage, 0.05f) << "too faint to read at " << size;
      EXPECT_LT(coverage, 0.9f) << "a blot at " << size;
      // Alpha below 64, about a quarter, lets a faint soft edge reach the border but not the shape
      // itself.
      EXPECT_LT(EdgeAlpha(*icon), 64) << "touches its edge at " << size;
      EXPECT_EQ(IconPainter::Paint(name, size)->pixels, icon->pixels) << "not deterministic";
    }
    // The same drawing at both sizes: a small one is the big one shrunk, not another shape.
    EXPECT_NEAR(Coverage(*IconPainter::Paint(name, 40)), Coverage(*IconPainter::Paint(name, 128)), 0.03f);
  }
}

TEST(IconPainterTest, TheUseKindsAndTheNeededIconsAreAmongTheNames) {
  // Begin and end come from two separate calls, so Names must hand out the same lasting sequence
  // each time. The set also keeps only views of its strings.
  const std::set<std::string_view> names(IconPainter::Names().begin(), IconPainter::Names().end());
  ASSERT_EQ(IconPainter::UseIconNames().size(), 6u);  // InteractionType Exit .. Rest
  for (const std::string_view use : IconPainter::UseIconNames()) EXPECT_TRUE(names.contains(use)) << use;
  for (const char* needed :
       {"icons/attack", "icons/skill", "icons/inventory", "icons/stats", "icons/pause", "icons/coin", "icons/potion",
        "icons/food", "icons/joystick.base", "icons/joystick.knob", "icons/equipment.head", "icons/equipment.mainHand",
        "icons/equipment.hand", "icons/equipment.body", "icons/heart", "icons/bolt"}) {
    EXPECT_TRUE(names.contains(needed)) << needed;
  }
}

TEST(IconPainterTest, AnUnknownNameOrNoSizePaintsNothing) {
  // A name must match in full: "attack" without its "icons/" prefix is as unknown as an invented
  // one. Zero and negative sizes are refused even for a good name.
  const struct {
    const char* name;
    int size;
  } cases[] = {{"icons/unknown", 40}, {"attack", 40}, {"", 40}, {"icons/attack", 0}, {"icons/attack", -5}};
  for (const auto& c : cases) EXPECT_FALSE(IconPainter::Paint(c.name, c.size).has_value()) << c.name << " " << c.size;
}

TEST(IconSheetTest, EachIconHasItsOwnPlaceInTheSheetWithItsPixels) {
  const IconSheet sheet = BuildIconSheet(48);
  ASSERT_TRUE(sheet.image.valid());
  ASSERT_EQ(sheet.icons.size(), IconPainter::Names().size());
  for (std::size_t i = 0; i < sheet.icons.size(); ++i) {
    const IconSheet::Placed& a = sheet.icons[i];
    SCOPED_TRACE(a.name);
    EXPECT_GE(a.pixels.x, ICON_PADDING);
    EXPECT_GE(a.pixels.y, ICON_PADDING);
    EXPECT_LE(a.pixels.x + a.pixels.width, sheet.image.width - ICON_PADDING);
    EXPECT_LE(a.pixels.y + a.pixels.height, sheet.image.height - ICON_PADDING);
    // Looking only at earlier icons compares each pair once.
    for (std::size_t j = 0; j < i; ++j) {
      const ScreenRect& b = sheet.icons[j].pixels;
      // A gap along one axis is enough. It must be twice the padding, so that each icon keeps a
      // full border of its own and filtering at its edge does not pick up its neighbour.
      const bool apart = a.pixels.x + a.pixels.width + 2 * ICON_PADDING <= b.x || b.x + b.width + 2 * ICON_PADDING <= a.pixels.x ||
                         a.pixels.y + a.pixels.height + 2 * ICON_PADDING <= b.y || b.y + b.height + 2 * ICON_PADDING <= a.pixels.y;
      EXPECT_TRUE(apart) << "touches " << sheet.icons[j].name;
    }
    const Image icon = *IconPainter::Paint(a.name, 48);
    const int left = static_cast<int>(a.pixels.x), top = static_cast<int>(a.pixels.y);
    // Sample points inside the 48 pixel square. The corner at 0, 0 ties down where the icon
    // starts, and the others would reveal a shifted or flipped copy.
    for (const glm::ivec2 p : {glm::ivec2(24, 24), glm::ivec2(10, 30), glm::ivec2(40, 12), glm::ivec2(0, 0)}) {
      EXPECT_EQ(sheet.image.At(left + p.x, top + p.y), icon.At(p.x, p.y));
    }
  }
}

TEST(IconSheetTest, InstallingNamesEveryIconOnOneTexture) {
  NullRenderer renderer;
  UiSpriteAtlas atlas;
  const TextureHandle texture = InstallIcons(renderer, atlas, 32);
  ASSERT_TRUE(texture);
  const std::optional<glm::ivec2> size = renderer.TextureSize(texture);
  ASSERT_TRUE(size.has_value());
  for (const std::string_view name : IconPainter::Names()) {
    const std::optional<UiSprite> sprite = atlas.Find(name);
    ASSERT_TRUE(sprite.has_value()) << name;
    EXPECT_EQ(sprite->texture, texture);
    EXPECT_EQ(sprite->size, glm::vec2(32.0f));
    EXPECT_GE(sprite->uv.min.x, 0.0f);
    EXPECT_LE(sprite->uv.max.x, 1.0f);
    // The share of the texture times its width must give back 32 pixels: on a texture 512 wide the
    // span would be 0.0625.
    EXPECT_NEAR((sprite->uv.max.x - sprite->uv.min.x) * static_cast<float>(size->x), 32.0f, 0.01f) << name;
  }
}

}  // namespace
}  // namespace lf
