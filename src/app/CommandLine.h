// The options of the `lanternfall` command.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lf {

// An option that a scene reads from the command line (through Runtime's scene options). Each takes
// one value (a flag none); an option that neither the game nor the chosen scene knows is refused.
struct SceneOption {
  enum class Value { Number, Name, Flag };  // a flag takes no value
  std::string_view scene;  // the scene that reads it
  std::string_view name;   // "--level"
  Value value = Value::Name;
  int min = 0;  // a number's bounds, both included
  int max = 0;
  std::string_view usage;  // "--level N"
};

struct CommandLine {
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> contentDir;
  std::optional<std::uint64_t> seed;
  std::optional<int> language;  // 0 English, 1 Russian
  int windowWidth = 1280;
  int windowHeight = 720;
  bool fullscreen = false;
  bool headless = false;
  // Draw off screen (no display needed); the picture is still rendered.
  bool offscreen = false;
  std::optional<long> frames;
  std::optional<std::filesystem::path> screenshot;
  // After a --frames N run: frame times and peak memory as JSON.
  std::optional<std::filesystem::path> frameStats;
  // The 3D pass's resolution: a fixed scale in 0.25..1, or nothing for the stored setting
  // (automatic unless the player chose otherwise). renderScaleAuto forces the automatic mode.
  std::optional<float> renderScale;
  bool renderScaleAuto = false;
  // The screen's density in pixels per inch instead of the display's (a phone's, for a look at
  // its layout on a desktop); the interface sizes its controls by it.
  std::optional<float> dpi;
  std::string scene = "Boot";
  // A screen opened over the game once a scene with the display has started (for screenshots).
  std::optional<std::string> screen;
  std::vector<std::string> extra;  // options of the chosen scene with their values, e.g. "--level 3"
  // The scripted player (src/autoplay): --autoplay, --until FLOOR|end (0 is the end), --report,
  // --record, --replay, --softlock and --time-limit (seconds of game time); --timeline plays a clip.
  bool autoplay = false;
  int autoplayUntil = 0;
  std::optional<std::filesystem::path> autoplayReport;
  std::optional<std::filesystem::path> record;
  std::optional<std::filesystem::path> replay;
  std::optional<float> softlockSeconds;
  std::optional<float> timeLimitSeconds;
  std::optional<std::filesystem::path> timeline;
  bool help = false;

  // Nothing and an error line for an unknown option or a bad value.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& arguments, std::string& error);
  static const char* Usage();
  // The options the scenes read: the level preview's floor, the room preview's template.
  static std::span<const SceneOption> SceneOptions();
};

// The data folder: $XDG_DATA_HOME/lanternfall, else ~/.local/share/lanternfall.
std::filesystem::path DefaultDataDir();

}  // namespace lf
