// The game's typeface, DejaVu Sans regular and bold, found in the content's fonts/ folder or the
// system's fonts; opens one face per pixel size and weight on first use and keeps it.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/text/FontFace.h"

namespace lf {

struct FontOptions {
  // Searched in order for each file; the first folder that has it wins.
  std::vector<std::filesystem::path> folders;
  std::filesystem::path regularFile = "DejaVuSans.ttf";
  std::filesystem::path boldFile = "DejaVuSans-Bold.ttf";

  // The content root's fonts/ folder (when a root is given), then the system's DejaVu folder.
  static FontOptions Default(const std::optional<std::filesystem::path>& contentRoot = std::nullopt);
};

inline constexpr const char* SYSTEM_FONT_FOLDER = "/usr/share/fonts/truetype/dejavu";

class Font {
 public:
  // Never fails: a missing regular file is reported in one warning line and the font then has no
  // faces (text lays out empty and draws nothing). A missing bold file falls back to regular.
  static Font Load(const FontOptions& options = FontOptions::Default());

  ~Font();
  Font(Font&&) noexcept;
  Font& operator=(Font&&) noexcept;

  bool loaded() const { return regularPath_.has_value(); }
  const std::optional<std::filesystem::path>& regularPath() const { return regularPath_; }
  const std::optional<std::filesystem::path>& boldPath() const { return boldPath_; }

  // The face of the size (clamped to MIN_FONT_SIZE..MAX_FONT_SIZE) and weight, opened on first
  // use and owned by the font; nothing when the font is not loaded or the file cannot be opened.
  const FontFace* Face(int pixelSize, bool bold);

 private:
  class Library;  // SDL_ttf's initialisation, held as long as the font
  Font() = default;

  std::unique_ptr<Library> library_;
  std::optional<std::filesystem::path> regularPath_;
  std::optional<std::filesystem::path> boldPath_;
  // Faces by (size, bold); null entries remember a face that failed to open.
  std::map<std::pair<int, bool>, std::unique_ptr<FontFace>> faces_;
};

}  // namespace lf
