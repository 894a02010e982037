// Glyphs drawn once per face into one atlas image, with their texture rects, so screens draw text
// as textured quads without rasterising it again every frame.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "platform/render/Image.h"
#include "platform/render/RenderFrame.h"
#include "platform/text/FontFace.h"

namespace lf {

struct AtlasGlyph {
  glm::ivec2 pixel{0};   // top-left of the glyph in the atlas image
  glm::ivec2 size{0};    // pixels; zero for a glyph without ink (a space)
  glm::ivec2 offset{0};  // from the pen on the line's top edge to the glyph's top-left
  UvRect uv;             // the same rect in texture coordinates ((0, 0) bottom-left)

  bool hasInk() const { return size.x > 0 && size.y > 0; }
};

class GlyphAtlas {
 public:
  static constexpr int WIDTH = 1024;
  static constexpr int MAX_HEIGHT = 4096;
  static constexpr int PADDING = 1;  // empty pixels around each glyph, so filtering never bleeds

  GlyphAtlas();

  // The glyph of the face, drawn into the atlas the first time it is asked for. Nothing when the
  // atlas is full (reported once); a glyph without ink is remembered with size zero.
  std::optional<AtlasGlyph> Find(const FontFace& face, char32_t codePoint);

  // White glyphs whose alpha is their coverage (straight alpha): tint them with the quad colour.
  const Image& image() const { return image_; }
  // Grows whenever glyphs were added or the image grew: re-upload the texture when it changes.
  std::uint64_t revision() const { return revision_; }
  // Glyphs drawn so far (each at most once per face).
  int rasterizedGlyphs() const { return rasterized_; }

 private:
  struct Key {
    FaceKey face;
    char32_t codePoint = 0;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const noexcept;
  };

  std::optional<glm::ivec2> Allocate(glm::ivec2 size);
  void Grow(int height);
  void RefreshUvs();
  UvRect UvOf(glm::ivec2 pixel, glm::ivec2 size) const;

  Image image_;
  std::unordered_map<Key, std::optional<AtlasGlyph>, KeyHash> glyphs_;  // nothing: full atlas
  glm::ivec2 shelf_{PADDING, PADDING};  // where the next glyph goes on the current shelf
  int shelfHeight_ = 0;
  std::uint64_t revision_ = 0;
  int rasterized_ = 0;
  bool reportedFull_ = false;
};

}  // namespace lf
