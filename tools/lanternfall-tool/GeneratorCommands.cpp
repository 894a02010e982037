// lanternfall-tool layout and floor: the generators' results for a range of seeds, as the game
// makes them, in text, JSON or PNG.
#include <charconv>
#include <optional>
#include <ostream>

#include "ToolCommands.h"
#include "app/CommandLine.h"
#include "generation/layout/DungeonGenerator.h"
#include "generation/layout/DungeonGeneratorConfig.h"
#include "generation/layout/LayoutOutput.h"
#include "generation/layout/LayoutStats.h"
#include "generation/level/DungeonLevelConfig.h"
#include "generation/level/LevelGenerator.h"
#include "generation/level/LevelOutput.h"
#include "platform/random/Random.h"
#include "platform/render/Image.h"
#include "platform/render_gl/PngFile.h"
#include "platform/resources/Resources.h"

namespace lf {
namespace {

// Serves as the upper limit for --level and is passed to the level generator as the number of
// floors. The usage messages spell out 15 themselves, so they must be changed along with it.
constexpr int FLOORS_COUNT = 15;

enum class Format { Text, Json, Png };

// The optional fields tell "not given" apart from a real value such as --keys 0, which lets each
// command demand the options it needs and refuse those of the other.
struct Options {
  std::optional<int> grid, keys, rooms, level, iterations;
  std::optional<Direction> special;
  std::uint64_t seed = 0;
  int count = 1;
  Format format = Format::Text;
  std::filesystem::path png;
};

// Succeeds when the whole text is a number that fits T. "12x" fails because parsing stops at the
// x, and an empty text, a leading space or a number too large fails as well. For an unsigned T,
// "-1" is refused too. Don't use out after a failure: for "12x" it already holds 12.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

// The match is exact, so "up" is not accepted.
std::optional<Direction> ParseDirection(const std::string& text) {
  if (text == "Up") return Direction::Up;
  if (text == "Right") return Direction::Right;
  if (text == "Down") return Direction::Down;
  if (text == "Left") return Direction::Left;
  return std::nullopt;
}

// Parses the options shared by both commands; an error text on failure.
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error) {
  Options options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    bool hasValue = i + 1 < arguments.size();
    std::string value = hasValue ? arguments[i + 1] : std::string();
    // Reads the value after the current option. On success it moves i past that value; on failure
    // it sets error, and the caller must return at once.
    auto number = [&](std::optional<int>& out, int min) {
      int parsed = 0;
      if (!hasValue || !ParseNumber(value, parsed) || parsed < min) {
        error = option + " expects an integer of at least " + std::to_string(min);
        return false;
      }
      out = parsed;
      ++i;
      return true;
    };
    if (option == "--grid") {
      if (!number(options.grid, 1)) return std::nullopt;
    } else if (option == "--keys") {
      if (!number(options.keys, 0)) return std::nullopt;
    } else if (option == "--rooms") {
      if (!number(options.rooms, 0)) return std::nullopt;
    } else if (option == "--level") {
      if (!number(options.level, 1)) return std::nullopt;
    } else if (option == "--iterations") {
      if (!number(options.iterations, 1)) return std::nullopt;
    } else if (option == "--count") {
      // number() fills an optional, while count is a plain int with a default of 1, so the value
      // goes through a local.
      std::optional<int> count;
      if (!number(count, 1)) return std::nullopt;
      options.count = *count;
    } else if (option == "--seed") {
      if (!hasValue || !ParseNumber(value, options.seed)) {
        error = "--seed expects a non-negative integer";
        return std::nullopt;
      }
      ++i;
    } else if (option == "--special") {
      options.special = hasValue ? ParseDirection(value) : std::nullopt;
      if (!options.special) {
        error = "--special expects Up, Right, Down or Left";
        return std::nullopt;
      }
      ++i;
    } else if (option == "--json") {
      // The last format option wins: after "--png a.png --json" the output is JSON and the path is
      // not used.
      options.format = Format::Json;
    } else if (option == "--png") {
      if (!hasValue) {
        error = "--png needs a file";
        return std::nullopt;
      }
      options.format = Format::Png;
      options.png = value;
      ++i;
    } else {
      error = "unknown option \"" + option + "\"";
      return std::nullopt;
    }
  }
  return options;
}

Image ToImage(const PreviewImage& preview) {
  Image image;
  image.width = preview.width;
  image.height = preview.height;
  image.pixels = preview.pixels;
  return image;
}

// FILE for one seed; FILE-<seed>.png for each of several.
std::filesystem::path PngPath(const Options& options, std::uint64_t seed) {
  // With several seeds the folder and stem are kept and the seed is added: "out/map.png" with seed
  // 7 becomes "out/map-7.png". Without this each picture would overwrite the one before.
  if (options.count == 1) return options.png;
  std::filesystem::path path = options.png;
  path.replace_filename(path.stem().string() + "-" + std::to_string(seed) + ".png");
  return path;
}

// The default code 1 is for work that failed; callers pass 2 for bad usage.
int Fail(const ToolContext& context, const std::string& message, int code = 1) {
  *context.err << "lanternfall-tool: " << message << "\n";
  return code;
}

}  // namespace

int RunLayoutCommand(const ToolContext& context, const std::vector<std::string>& arguments) {
  std::string error;
  auto options = ParseOptions(arguments, error);
  if (!options) return Fail(context, error, 2);
  // Tests whether the options were given, not their values, so --keys 0 and --rooms 0 pass this
  // check. --level belongs to the floor command and is refused.
  if (!options->grid || !options->keys || !options->rooms || options->level) {
    return Fail(context, "layout needs --grid G --keys K --rooms R [--special SIDE] --seed S", 2);
  }
  DungeonGeneratorConfig config{*options->grid, *options->keys, *options->rooms};
  // Well-formed numbers that don't work together as a configuration end with code 1, not the usage
  // code 2.
  if (std::string range = config.RangeError(); !range.empty()) return Fail(context, range);
  bool special = options->special.has_value();
  // Up is a filler for the case where no side was given; the special flag passed next to it tells
  // the generator which case it is.
  Direction direction = options->special.value_or(Direction::Up);
  DungeonGenerator generator;
  // Draws the whole series from one Random and returns before the loop, so --count and the output
  // format have no effect together with --iterations.
  if (options->iterations) {
    Random random(options->seed);
    *context.out << IterateLayouts(generator, config, special, direction, *options->iterations, random).ToString()
                 << "\n";
    return 0;
  }
  for (int n = 0; n < options->count; ++n) {
    std::uint64_t seed = options->seed + static_cast<std::uint64_t>(n);
    // Each seed starts a fresh Random, so its layout does not depend on the ones before it. With
    // --seed 7 --count 3 the seeds are 7, 8 and 9, and the third layout is the same as from --seed
    // 9 alone.
    Random random(seed);
    Layout layout = generator.Generate(config.gridSize, config.keyRooms, config.maxRooms, special, direction, random);
    switch (options->format) {
      // Text layouts are separated by a blank line, with none before the first. JSON gives one
      // document after another, not an array.
      case Format::Text: *context.out << (n ? "\n" : "") << LayoutToText(layout); break;
      case Format::Json: *context.out << LayoutToJson(layout) << "\n"; break;
      case Format::Png:
        // A failed write ends the run; pictures written for earlier seeds stay.
        if (!WritePng(PngPath(*options, seed), ToImage(RenderLayoutImage(layout)))) return Fail(context, "can't write the picture");
        break;
    }
  }
  return 0;
}

int RunFloorCommand(const ToolContext& context, const std::vector<std::string>& arguments) {
  std::string error;
  auto options = ParseOptions(arguments, error);
  if (!options) return Fail(context, error, 2);
  if (!options->level || options->grid || options->keys || options->rooms || options->iterations) {
    return Fail(context, "floor needs --level N (1 to 15) --seed S", 2);
  }
  // Checked before the content is opened, so a wrong number is reported as bad usage and not as a
  // floor that can't be loaded.
  if (*options->level > FLOORS_COUNT) return Fail(context, "--level must be 1 to 15", 2);
  auto root = Resources::FindContentRoot(context.executable, context.contentDir);
  if (!root) return Fail(context, "no content folder found (use --content DIR)");
  Resources resources(*root);
  JsonErrors errors;
  // Users count floors from 1 and the resources from 0, so --level 15 loads index 14.
  int floorIndex = *options->level - 1;
  // Loaded once and used for each seed, since the seed affects the generator alone.
  auto config = resources.Load<DungeonLevelConfig>(DungeonLevelConfig::ResourcePath(floorIndex), errors);
  if (!config) return Fail(context, errors.First());
  LevelGenerator generator;
  for (int n = 0; n < options->count; ++n) {
    std::uint64_t seed = options->seed + static_cast<std::uint64_t>(n);
    Random random(seed);
    LevelGenerationResult result = generator.GenerateFloor(*config, floorIndex, FLOORS_COUNT, random);
    // Generation can fail for a seed. The run then stops with the floor and the reason, and the
    // output of earlier seeds has already been written.
    if (!result.level) return Fail(context, "floor " + std::to_string(*options->level) + ": " + result.error);
    switch (options->format) {
      case Format::Text: *context.out << (n ? "\n" : "") << LevelToText(*result.level); break;
      case Format::Json: *context.out << LevelToJson(*result.level) << "\n"; break;
      case Format::Png:
        if (!WritePng(PngPath(*options, seed), ToImage(RenderLevelImage(*result.level)))) {
          return Fail(context, "can't write the picture");
        }
        break;
    }
  }
  return 0;
}

}  // namespace lf
