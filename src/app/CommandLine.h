// The options of the `lanternfall` command.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lf {

struct CommandLine {
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> contentDir;
  std::optional<std::uint64_t> seed;
  std::optional<int> language;  // 0 English, 1 Russian
  int windowWidth = 1280;
  int windowHeight = 720;
  bool fullscreen = false;
  bool headless = false;
  std::optional<long> frames;
  std::optional<std::filesystem::path> screenshot;
  // After a --frames N run: frame times and peak memory as JSON.
  std::optional<std::filesystem::path> frameStats;
  // The 3D pass's resolution: a fixed scale in 0.25..1, or nothing for the stored setting
  // (automatic unless the player chose otherwise). renderScaleAuto forces the automatic mode.
  std::optional<float> renderScale;
  bool renderScaleAuto = false;
  std::string scene = "Boot";
  std::vector<std::string> extra;  // options of development scenes, e.g. "--level 3"
  bool help = false;

  // Nothing and an error line for an unknown option or a bad value.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& arguments, std::string& error);
  static const char* Usage();
};

// The data folder: $XDG_DATA_HOME/lanternfall, else ~/.local/share/lanternfall.
std::filesystem::path DefaultDataDir();

}  // namespace lf
