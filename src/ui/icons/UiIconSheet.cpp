// Packing the icons into one texture.
#include "ui/icons/UiIconSheet.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSpriteAtlas.h"
#include "ui/icons/IconPainter.h"

namespace lf {

namespace {

// Packs the painted icons into one sheet and registers their places as sprites. BuildIconSheet
// sets them row by row in padded cells, with Blit copying the pixels; InstallIcons uploads the
// result and fills the atlas only if the upload gave a texture.
constexpr int COLUMNS = 8;

// Copies whole rows of four-byte pixels, replacing what was there. Nothing is clipped, so the icon
// must fit in the sheet at left and top.
void Blit(Image& sheet, const Image& icon, int left, int top) {
  for (int y = 0; y < icon.height; ++y) {
    std::copy_n(icon.pixels.begin() + static_cast<std::ptrdiff_t>(y) * icon.width * 4, icon.width * 4,
                sheet.pixels.begin() + (static_cast<std::ptrdiff_t>(top + y) * sheet.width + left) * 4);
  }
}

}  // namespace

IconSheet BuildIconSheet(int iconSize) {
  IconSheet sheet;
  const int size = std::max(1, iconSize);
  const int cell = size + 2 * ICON_PADDING;
  const auto names = IconPainter::Names();
  const int count = static_cast<int>(names.size());
  // Rounds up, so a part-filled last row counts: 28 icons need 35 / 8 = 4 rows.
  const int rows = (count + COLUMNS - 1) / COLUMNS;
  // White and transparent, like the icons' own empty pixels.
  sheet.image = Image::Filled(COLUMNS * cell, rows * cell, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
  for (int i = 0; i < count; ++i) {
    const std::optional<Image> icon = IconPainter::Paint(names[static_cast<std::size_t>(i)], size);
    // A skipped icon leaves its cell blank and gets no sprite; the others keep their places.
    if (!icon) continue;
    // With icons of 128 the cell is 132, so icon 9 (column 1, row 1) starts at 134, 134.
    const int left = (i % COLUMNS) * cell + ICON_PADDING;
    const int top = (i / COLUMNS) * cell + ICON_PADDING;
    Blit(sheet.image, *icon, left, top);
    sheet.icons.push_back({std::string(names[static_cast<std::size_t>(i)]),
                           {static_cast<float>(left), static_cast<float>(top), static_cast<float>(size),
                            static_cast<float>(size)}});
  }
  return sheet;
}

TextureHandle InstallIcons(Renderer& renderer, UiSpriteAtlas& atlas, int iconSize) {
  const IconSheet sheet = BuildIconSheet(iconSize);
  const TextureHandle texture = renderer.CreateTexture(sheet.image, {TextureFilter::Linear, TextureWrap::Clamp});
  if (!texture) {
    Log::Warning("Interface icons: the renderer refused the icon sheet");
    return texture;
  }
  const glm::ivec2 size{sheet.image.width, sheet.image.height};
  for (const IconSheet::Placed& icon : sheet.icons) atlas.AddFromSheet(icon.name, texture, size, icon.pixels);
  return texture;
}

}  // namespace lf
