// DejaVu Sans through SDL2_ttf: finding the files, opening faces, measuring and drawing glyphs.
#include "platform/text/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <system_error>
#include <unordered_map>

#include "platform/log/Log.h"
#include "platform/text/TextStyle.h"

namespace lf {

// Ties one TTF_Init to one TTF_Quit; copying is deleted because a copy would quit a second time
// for a single start.
class Font::Library {
 public:
  // SDL_ttf counts its initialisations, so every font holds its own; it needs no SDL_Init.
  Library() : initialized_(TTF_Init() == 0) {
    if (!initialized_) Log::Warning(std::string("SDL_ttf failed to start: ") + TTF_GetError());
  }
  ~Library() {
    // A failed start was never counted, so quitting after it could take away the count held by
    // another font.
    if (initialized_) TTF_Quit();
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  bool initialized() const { return initialized_; }

 private:
  bool initialized_;
};

namespace {

struct TtfFontCloser {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
struct SurfaceFreer {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFreer>;

// Larger values are turned away before they reach SDL_ttf; U+10FFFF is the last code point of
// Unicode.
bool Representable(char32_t codePoint) { return codePoint <= 0x10FFFF; }

class TtfFace final : public FontFace {
 public:
  // Needs an open font. font_ is declared first and so initialised first, which lets the metrics
  // read it after the move. The line height is the larger of skip and height, so a skip of 18 with
  // a height of 19 gives 19 and lines don't overlap.
  TtfFace(std::unique_ptr<TTF_Font, TtfFontCloser> font, FaceKey key)
      : font_(std::move(font)),
        key_(key),
        ascent_(TTF_FontAscent(font_.get())),
        lineHeight_(std::max(TTF_FontLineSkip(font_.get()), TTF_FontHeight(font_.get()))) {}

  FaceKey key() const override { return key_; }
  int ascent() const override { return ascent_; }
  int lineHeight() const override { return lineHeight_; }

  std::optional<int> Advance(char32_t codePoint) const override {
    if (const auto found = advances_.find(codePoint); found != advances_.end()) return found->second;
    std::optional<int> advance;
    int value = 0;
    if (Representable(codePoint) && TTF_GlyphIsProvided32(font_.get(), codePoint) &&
        TTF_GlyphMetrics32(font_.get(), codePoint, nullptr, nullptr, nullptr, nullptr, &value) == 0) {
      advance = value;
    }
    // A glyph the face lacks is stored as an empty optional, so asking for it again is also
    // answered from the cache.
    advances_.emplace(codePoint, advance);
    return advance;
  }

  int Kerning(char32_t previous, char32_t next) const override {
    if (!Representable(previous) || !Representable(next)) return 0;
    // The order of the pair matters, so the first glyph fills the upper 32 bits: A (0x41) before V
    // (0x56) gives 0x0000004100000056, and V before A gets an entry of its own.
    const std::uint64_t pair = (static_cast<std::uint64_t>(previous) << 32) | next;
    if (const auto found = kernings_.find(pair); found != kernings_.end()) return found->second;
    const int kerning = TTF_GetFontKerningSizeGlyphs32(font_.get(), previous, next);
    kernings_.emplace(pair, kerning);
    return kerning;
  }

  // Nothing is cached here, unlike the measuring calls: GlyphAtlas::Find remembers the outcome for
  // each face and code point.
  std::optional<GlyphBitmap> Render(char32_t codePoint) const override {
    if (!Representable(codePoint) || !TTF_GlyphIsProvided32(font_.get(), codePoint)) {
      return std::nullopt;
    }
    // The left bearing is needed by Crop to find the pen's column in the surface.
    int minX = 0;
    if (TTF_GlyphMetrics32(font_.get(), codePoint, &minX, nullptr, nullptr, nullptr, nullptr) != 0) {
      return std::nullopt;
    }
    // Drawn in opaque white, so the coverage is carried by the alpha channel alone.
    SurfacePtr rendered(TTF_RenderGlyph32_Blended(font_.get(), codePoint, SDL_Color{255, 255, 255, 255}));
    if (!rendered) return std::nullopt;
    // Crop reads four-byte ARGB pixels. A surface already in that format changes owner through
    // release(), so it is freed once; otherwise `rendered` keeps the source and frees it on
    // return.
    SurfacePtr argb(rendered->format->format == SDL_PIXELFORMAT_ARGB8888
                        ? rendered.release()
                        : SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) return std::nullopt;
    return Crop(*argb, minX);
  }

 private:
  // SDL_ttf draws a lone glyph with the line's top edge at row 0 and the pen at column
  // max(0, -minX) (a glyph reaching left of the pen widens the surface to the left).
  static std::optional<GlyphBitmap> Crop(const SDL_Surface& surface, int minX) {
    const auto alphaAt = [&surface](int x, int y) {
      // Rows are stepped by pitch because SDL may pad them beyond w * 4 bytes.
      const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
      std::uint32_t pixel = 0;
      std::memcpy(&pixel, row + x * 4, 4);
      // ARGB8888 is defined on the whole 32-bit value, so alpha is the top byte whatever the
      // machine's byte order.
      return static_cast<std::uint8_t>(pixel >> 24);
    };
    // The bounds start inside out, so the first inked pixel sets all four; if there is none, right
    // stays -1 and the glyph counts as having no ink.
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = 0; y < surface.h; ++y) {
      for (int x = 0; x < surface.w; ++x) {
        if (alphaAt(x, y) == 0) continue;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    if (right < 0) return std::nullopt;
    GlyphBitmap glyph;
    // Measured from the pen, not the surface edge: with minX = -2 the pen is at column 2, so ink
    // starting at column 0 gets offset -2. With minX = 1 the pen is at column 0 and ink at column
    // 1 gets offset 1.
    glyph.offset = {left - std::max(0, -minX), top};
    // Both bounds are inclusive, hence the + 1: ink from column 3 to 7 is 5 pixels wide.
    glyph.image = Image::Filled(right - left + 1, bottom - top + 1, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        glyph.image.Set(x - left, y - top, {255, 255, 255, alphaAt(x, y)});
      }
    }
    return glyph;
  }

  std::unique_ptr<TTF_Font, TtfFontCloser> font_;
  FaceKey key_;
  int ascent_;
  int lineHeight_;
  // Measuring asks FreeType for the same glyphs and pairs over and over: remembered answers make
  // layout several times faster. Caches only, hence mutable in the const queries.
  mutable std::unordered_map<char32_t, std::optional<int>> advances_;
  mutable std::unordered_map<std::uint64_t, int> kernings_;
};

std::optional<std::filesystem::path> FindFile(const FontOptions& options,
                                              const std::filesystem::path& file) {
  for (const auto& folder : options.folders) {
    // The overload with an error code doesn't throw, so a folder that can't be examined counts as
    // not having the file and the search goes on.
    std::error_code error;
    const auto candidate = folder / file;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return std::nullopt;
}

std::string FolderList(const FontOptions& options) {
  std::string list;
  for (const auto& folder : options.folders) {
    if (!list.empty()) list += ", ";
    list += folder.string();
  }
  return list.empty() ? "no folders" : list;
}

}  // namespace

FontOptions FontOptions::Default(const std::optional<std::filesystem::path>& contentRoot) {
  FontOptions options;
  // Added first, so a font in the content folder wins over the system's copy.
  if (contentRoot) options.folders.push_back(*contentRoot / "fonts");
  options.folders.emplace_back(SYSTEM_FONT_FOLDER);
  return options;
}

Font Font::Load(const FontOptions& options) {
  Font font;
  font.regularPath_ = FindFile(options, options.regularFile);
  if (!font.regularPath_) {
    Log::Warning("Font " + options.regularFile.string() + " not found in " + FolderList(options) +
                 ": text will not be drawn");
    return font;
  }
  font.library_ = std::make_unique<Library>();
  if (!font.library_->initialized()) {
    // regularPath_ is also what loaded() tests, so clearing it makes Face return null before any
    // call into SDL_ttf.
    font.regularPath_.reset();
    return font;
  }
  font.boldPath_ = FindFile(options, options.boldFile);
  if (!font.boldPath_) {
    Log::Warning("Font " + options.boldFile.string() + " not found in " + FolderList(options) +
                 ": bold text uses " + options.regularFile.string());
  }
  return font;
}

// These are defaulted here because deleting the Library needs its full definition. Members are
// destroyed in reverse order, so faces_ closes its TTF fonts before library_ calls TTF_Quit.
Font::~Font() = default;
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;

const FontFace* Font::Face(int pixelSize, bool bold) {
  if (!loaded()) return nullptr;
  // Clamped before the key is made, so all sizes beyond a limit share one face and one cache
  // entry.
  pixelSize = std::clamp(pixelSize, MIN_FONT_SIZE, MAX_FONT_SIZE);
  const auto key = std::make_pair(pixelSize, bold);
  if (const auto found = faces_.find(key); found != faces_.end()) return found->second.get();

  // Without a bold file the regular one is opened for bold too, but under its own key with bold
  // set, so it is a separate face with separate atlas glyphs.
  const auto& path = bold && boldPath_ ? *boldPath_ : *regularPath_;
  std::unique_ptr<TTF_Font, TtfFontCloser> opened(TTF_OpenFont(path.c_str(), pixelSize));
  std::unique_ptr<FontFace> face;
  if (opened) {
    face = std::make_unique<TtfFace>(std::move(opened), FaceKey{pixelSize, bold});
  } else {
    Log::Warning("Font " + path.string() + " failed to open at " + std::to_string(pixelSize) +
                 " px: " + TTF_GetError());
  }
  // A null face is stored as well, so a failed file is warned about once per size and weight and
  // not tried again. The pointer stays valid as the map grows, since the face itself lives on the
  // heap.
  return faces_.emplace(key, std::move(face)).first->second.get();
}

}  // namespace lf
