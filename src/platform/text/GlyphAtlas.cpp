// Shelf packing of glyph images into an atlas that doubles its height as it fills.
#include "platform/text/GlyphAtlas.h"

#include <algorithm>
#include <string>

#include "platform/log/Log.h"

namespace lf {

namespace {
// Doubling from here reaches MAX_HEIGHT exactly: 256, 512, 1024, 2048, 4096.
constexpr int FIRST_HEIGHT = 256;
}

std::size_t GlyphAtlas::KeyHash::operator()(const Key& key) const noexcept {
  // Bold takes bit 0 and the size the bits above it, so 16 px bold gives 33; the code point then
  // fills the lower 32 bits.
  const std::uint64_t face = (static_cast<std::uint64_t>(key.face.pixelSize) << 1) | key.face.bold;
  return std::hash<std::uint64_t>()((face << 32) ^ key.codePoint);
}

GlyphAtlas::GlyphAtlas() : image_(Image::Filled(WIDTH, FIRST_HEIGHT, {1.0f, 1.0f, 1.0f, 0.0f})) {}

std::optional<AtlasGlyph> GlyphAtlas::Find(const FontFace& face, char32_t codePoint) {
  const Key key{face.key(), codePoint};
  if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;

  // Counts every miss, including glyphs that turn out to have no ink.
  ++rasterized_;
  AtlasGlyph glyph;
  const std::optional<GlyphBitmap> bitmap = face.Render(codePoint);
  if (bitmap && bitmap->image.valid()) {
    const glm::ivec2 size{bitmap->image.width, bitmap->image.height};
    const std::optional<glm::ivec2> pixel = Allocate(size);
    if (!pixel) {
      if (!reportedFull_) {
        Log::Warning("The glyph atlas is full (" + std::to_string(glyphs_.size()) +
                     " glyphs): further glyphs are not drawn");
        reportedFull_ = true;
      }
      // The refusal is remembered, so later requests for this glyph return at the lookup without
      // rendering it again.
      glyphs_.emplace(key, std::nullopt);
      return std::nullopt;
    }
    for (int y = 0; y < size.y; ++y) {
      const auto* from = &bitmap->image.pixels[static_cast<std::size_t>(y) * size.x * 4];
      // Taken only after Allocate, which may resize the pixel vector and move its storage.
      auto* to = &image_.pixels[(static_cast<std::size_t>(pixel->y + y) * WIDTH + pixel->x) * 4];
      std::copy(from, from + size.x * 4, to);
    }
    glyph.pixel = *pixel;
    glyph.size = size;
    glyph.offset = bitmap->offset;
    // Computed after Allocate too, as growth changes the height that UvOf divides by.
    glyph.uv = UvOf(glyph.pixel, glyph.size);
    ++revision_;
  }
  glyphs_.emplace(key, glyph);
  return glyph;
}

std::optional<glm::ivec2> GlyphAtlas::Allocate(glm::ivec2 size) {
  if (size.x + 2 * PADDING > WIDTH) return std::nullopt;
  if (shelf_.x + size.x + PADDING > WIDTH) {
    // A shelf at y = 1 with a tallest glyph of 20 fills rows 1 to 20; row 21 stays empty and the
    // next shelf starts at 22.
    shelf_ = {PADDING, shelf_.y + shelfHeight_ + PADDING};
    shelfHeight_ = 0;
  }
  const int bottom = shelf_.y + size.y + PADDING;
  if (bottom > image_.height) {
    // With a height of 256 and a bottom of 600, this tries 512 and settles on 1024.
    int height = image_.height;
    while (height < bottom) height *= 2;
    if (height > MAX_HEIGHT) return std::nullopt;
    Grow(height);
  }
  const glm::ivec2 pixel = shelf_;
  shelf_.x += size.x + PADDING;
  shelfHeight_ = std::max(shelfHeight_, size.y);
  return pixel;
}

void GlyphAtlas::Grow(int height) {
  // Rows are stored top first, so growing keeps every glyph's pixel position; only the texture
  // coordinates (measured from the bottom) change.
  image_.pixels.resize(static_cast<std::size_t>(WIDTH) * height * 4);
  // image_.height still holds the old height here and marks where the new rows begin. They become
  // transparent white, because black would darken glyph edges under filtering.
  for (std::size_t i = static_cast<std::size_t>(WIDTH) * image_.height * 4; i < image_.pixels.size(); i += 4) {
    image_.pixels[i] = image_.pixels[i + 1] = image_.pixels[i + 2] = 255;
    image_.pixels[i + 3] = 0;
  }
  // Must precede RefreshUvs, which reads the new height through UvOf.
  image_.height = height;
  RefreshUvs();
  ++revision_;
}

void GlyphAtlas::RefreshUvs() {
  for (auto& [key, glyph] : glyphs_) {
    if (glyph && glyph->hasInk()) glyph->uv = UvOf(glyph->pixel, glyph->size);
  }
}

UvRect GlyphAtlas::UvOf(glm::ivec2 pixel, glm::ivec2 size) const {
  const glm::vec2 extent(image_.width, image_.height);
  UvRect uv;
  // Flips y: a glyph at y = 1, 20 high, in a 256 image spans 1 - 21/256 to 1 - 1/256.
  uv.min = {pixel.x / extent.x, 1.0f - (pixel.y + size.y) / extent.y};
  uv.max = {(pixel.x + size.x) / extent.x, 1.0f - pixel.y / extent.y};
  return uv;
}

}  // namespace lf
