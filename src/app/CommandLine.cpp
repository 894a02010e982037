/*
 * Turns the program's arguments into a CommandLine, or into one error message for the user.
 * Parse() works in two passes: a loop reads the options in the order given, then checks that
 * depend on several options run once all of them are known. Options that belong to one scene are
 * described by a table; the loop recognises them by name and stores them as name and text pairs,
 * which the second pass matches against the chosen scene. The data directory is not filled in here
 * when it is not given: DefaultDataDir() computes one separately from the environment.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace lf {
namespace {

// Accepts the text only if the whole of it is one number in range for T. std::from_chars ignores
// the locale and takes no leading space or plus sign. It stops at the first character that does
// not fit, hence the comparison with the end: "12x" yields 12 but is refused. Empty and
// overflowing texts are refused by the error code. After a refusal `out` may already have been
// written, as with "12x", so callers must not use it then.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

// Minimum and maximum matter only for numbers. One name may appear under several scenes, as --skin
// does, but its rows must agree on whether it is a flag: Parse() decides by the name alone whether
// to take a value, before the scene is known.
constexpr SceneOption SCENE_OPTIONS[] = {
    {"Arena", "--creature", SceneOption::Value::Name, 0, 0, "--creature NAME|all"},
    {"Arena", "--hero-level", SceneOption::Value::Number, 1, 30, "--hero-level N"},
    {"Arena", "--action", SceneOption::Value::Name, 0, 0, "--action NAME"},
    {"Arena", "--mechanism", SceneOption::Value::Name, 0, 0, "--mechanism NAME|all"},
    {"LevelPreview", "--level", SceneOption::Value::Number, 1, 15, "--level N"},
    {"LevelPreview", "--auto", SceneOption::Value::Flag, 0, 0, "--auto"},
    {"RoomPreview", "--room", SceneOption::Value::Name, 0, 0, "--room NAME"},
    {"Sandbox", "--empty", SceneOption::Value::Flag, 0, 0, "--empty"},
    {"Town", "--talk", SceneOption::Value::Name, 0, 0, "--talk NAME"},
    {"ScreensPreview", "--hud", SceneOption::Value::Flag, 0, 0, "--hud"},
    {"Menu", "--skin", SceneOption::Value::Name, 0, 0, "--skin TYPE,FACE,HAIR,BODYCOLOR,HAIRCOLOR"},
    {"Menu", "--open", SceneOption::Value::Name, 0, 0, "--open customization|random|settings"},
    {"Town", "--skin", SceneOption::Value::Name, 0, 0, "--skin TYPE,FACE,HAIR,BODYCOLOR,HAIRCOLOR"},
};

// Matches scene and name together. The result points into the constant table, so it stays valid
// for the whole run; nullptr means that this scene has no such option.
const SceneOption* FindSceneOption(std::string_view scene, std::string_view name) {
  for (const SceneOption& option : SCENE_OPTIONS) {
    if (option.scene == scene && option.name == name) return &option;
  }
  return nullptr;
}

// Asks about the name alone, for use while the scene may still be unknown.
bool IsSceneOptionName(std::string_view name) {
  for (const SceneOption& option : SCENE_OPTIONS) {
    if (option.name == name) return true;
  }
  return false;
}

}  // namespace

std::span<const SceneOption> CommandLine::SceneOptions() { return SCENE_OPTIONS; }

// Written by hand and not built from SCENE_OPTIONS, so a new option or a changed range has to be
// entered in both places.
const char* CommandLine::Usage() {
  return "usage: lanternfall [--data-dir DIR] [--content DIR] [--seed N] [--lang en|ru]\n"
         "                  [--window WxH] [--fullscreen] [--headless] [--offscreen] [--frames N]\n"
         "                  [--screenshot FILE] [--frame-stats FILE] [--render-scale auto|S] [--dpi N]\n"
         "                  [--scene NAME] [--screen inventory|stats|map|trade|repair] [scene options]\n"
         "                  [--autoplay [--until FLOOR|end] [--report FILE] [--record FILE]\n"
         "                  [--softlock S] [--time-limit S]] [--replay FILE] [--timeline FILE]\n"
         "scene options:    --scene Arena [--creature NAME|all]... [--hero-level N] [--action NAME] (the\n"
         "                  hero, driven by a simple fighter, against creatures of the catalogue; N from 1\n"
         "                  to 30; --action: each creature only performs its action Actions/NAME, again\n"
         "                  whenever it is ready; without --creature the two teams of fighters)\n"
         "                  --scene Arena --mechanism NAME|all (the quest room mechanisms at work: a\n"
         "                  template such as QuestLever or TrapFlame, or all of them)\n"
         "                  --scene LevelPreview [--level N] [--auto] (N from 1 to 15; --auto: the hero\n"
         "                  walks to chests, crates and loot by itself, then on through a door)\n"
         "                  --scene RoomPreview [--room NAME]\n"
         "                  --scene Sandbox [--empty] (only the camera: the empty frame)\n"
         "                  --scene ScreensPreview [--hud] (the screens; --hud: over the heads-up display)\n"
         "                  --scene Town [--talk NAME] (in front of that townsperson, talking)\n"
         "                  --scene Menu|Town [--skin TYPE,FACE,HAIR,BODYCOLOR,HAIRCOLOR] (the hero shows\n"
         "                  that skin; the stored one is left as it is)\n"
         "                  --scene Menu [--open customization|random|settings] (that screen at start)\n";
}

// Expects the arguments without the program's name, which would be refused as an unexpected
// argument. The first problem ends the parsing with nullopt and a message in `error`; on success
// `error` is left untouched. A repeated option generally overrides the earlier one, while scene
// options accumulate, so several --creature are kept. --help does not end the loop, so a mistake
// elsewhere is still reported.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& arguments, std::string& error) {
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    // Takes the next argument and advances i, so the loop does not read it again as an option. It
    // is taken whatever it looks like: "--data-dir --seed" makes "--seed" the directory. `option`
    // still refers to the option itself, which the messages rely on.
    auto value = [&](std::string& out) {
      if (i + 1 >= arguments.size()) {
        error = option + " needs a value";
        return false;
      }
      out = arguments[++i];
      return true;
    };
    std::string text;
    if (option == "--help" || option == "-h") {
      line.help = true;
    } else if (option == "--data-dir") {
      if (!value(text)) return std::nullopt;
      line.dataDir = text;
    } else if (option == "--content") {
      if (!value(text)) return std::nullopt;
      line.contentDir = text;
    } else if (option == "--seed") {
      // Unsigned, so std::from_chars itself refuses a minus sign.
      std::uint64_t seed = 0;
      if (!value(text)) return std::nullopt;
      if (!ParseNumber(text, seed)) {
        error = "--seed expects a non-negative integer, not \"" + text + "\"";
        return std::nullopt;
      }
      line.seed = seed;
    } else if (option == "--lang") {
      if (!value(text)) return std::nullopt;
      if (text == "en") {
        line.language = 0;
      } else if (text == "ru") {
        line.language = 1;
      } else {
        error = "--lang expects en or ru, not \"" + text + "\"";
        return std::nullopt;
      }
    } else if (option == "--window") {
      if (!value(text)) return std::nullopt;
      // Splits at the first x: "1280x720" gives "1280" and "720". For "1280x" the second part is
      // empty, which ParseNumber refuses. The sides are limited to 160 to 16384 and 120 to 16384.
      std::size_t x = text.find('x');
      if (x == std::string::npos || !ParseNumber(text.substr(0, x), line.windowWidth) ||
          !ParseNumber(text.substr(x + 1), line.windowHeight) || line.windowWidth < 160 || line.windowHeight < 120 ||
          line.windowWidth > 16384 || line.windowHeight > 16384) {
        error = "--window expects WIDTHxHEIGHT such as 1280x720, not \"" + text + "\"";
        return std::nullopt;
      }
    } else if (option == "--fullscreen") {
      line.fullscreen = true;
    } else if (option == "--headless") {
      line.headless = true;
    } else if (option == "--offscreen") {
      line.offscreen = true;
    } else if (option == "--frames") {
      long frames = 0;
      if (!value(text)) return std::nullopt;
      // The type is signed, so "-5" does parse and needs the explicit comparison.
      if (!ParseNumber(text, frames) || frames < 0) {
        error = "--frames expects a non-negative integer, not \"" + text + "\"";
        return std::nullopt;
      }
      line.frames = frames;
    } else if (option == "--screenshot") {
      if (!value(text)) return std::nullopt;
      line.screenshot = text;
    } else if (option == "--frame-stats") {
      if (!value(text)) return std::nullopt;
      line.frameStats = text;
    } else if (option == "--render-scale") {
      if (!value(text)) return std::nullopt;
      float scale = 0;
      if (text == "auto") {
        line.renderScaleAuto = true;
      } else if (ParseNumber(text, scale) && scale >= 0.25f && scale <= 1.0f) {
        line.renderScale = scale;
      } else {
        error = "--render-scale expects auto or a number from 0.25 to 1, not \"" + text + "\"";
        return std::nullopt;
      }
    } else if (option == "--dpi") {
      if (!value(text)) return std::nullopt;
      float dpi = 0;
      if (!ParseNumber(text, dpi) || dpi < 50.0f || dpi > 1000.0f) {
        error = "--dpi expects pixels per inch from 50 to 1000, not \"" + text + "\"";
        return std::nullopt;
      }
      line.dpi = dpi;
    } else if (option == "--screen") {
      if (!value(text)) return std::nullopt;
      if (text != "inventory" && text != "stats" && text != "map" && text != "trade" && text != "repair") {
        error = "--screen expects inventory, stats, map, trade or repair, not \"" + text + "\"";
        return std::nullopt;
      }
      line.screen = text;
    } else if (option == "--autoplay") {
      line.autoplay = true;
    } else if (option == "--until") {
      if (!value(text)) return std::nullopt;
      // "end" is tested first and never reaches ParseNumber.
      if (text != "end" && (!ParseNumber(text, line.autoplayUntil) || line.autoplayUntil < 1 || line.autoplayUntil > 15)) {
        error = "--until expects a floor from 1 to 15 or end, not \"" + text + "\"";
        return std::nullopt;
      }
      // Zero stands for the end of the game, outside the valid floors 1 to 15. Setting it
      // explicitly lets a later "--until end" override an earlier "--until 5".
      if (text == "end") line.autoplayUntil = 0;
    } else if (option == "--report" || option == "--record" || option == "--replay" || option == "--timeline") {
      // The nested conditional below yields the chosen field itself, so the assignment writes
      // straight into it. This needs the four fields to have the same type; the pair of time
      // limits further down relies on the same thing.
      if (!value(text)) return std::nullopt;
      (option == "--report" ? line.autoplayReport : option == "--record" ? line.record
                            : option == "--replay" ? line.replay : line.timeline) = text;
    } else if (option == "--softlock" || option == "--time-limit") {
      float seconds = 0;
      if (!value(text)) return std::nullopt;
      // Negated on purpose: "nan" parses as a float, and seconds < 1.0f would be false for it and
      // let it through.
      if (!ParseNumber(text, seconds) || !(seconds >= 1.0f)) {
        error = option + " expects seconds of game time (1 or more), not \"" + text + "\"";
        return std::nullopt;
      }
      (option == "--softlock" ? line.softlockSeconds : line.timeLimitSeconds) = seconds;
    } else if (option == "--scene") {
      if (!value(line.scene)) return std::nullopt;
    } else if (IsSceneOptionName(option)) {
      // Checked against the chosen scene below: --scene may come after it. A flag takes no value
      // and keeps the list in pairs with an empty one.
      const bool flag = std::any_of(SCENE_OPTIONS, SCENE_OPTIONS + std::size(SCENE_OPTIONS), [&](const SceneOption& o) {
        return o.name == option && o.value == SceneOption::Value::Flag;
      });
      if (!flag && !value(text)) return std::nullopt;
      line.extra.push_back(option);
      line.extra.push_back(text);
    } else if (option.starts_with("-")) {
      error = "unknown option " + option;
      return std::nullopt;
    } else {
      error = "unexpected argument \"" + option + "\"";
      return std::nullopt;
    }
  }
  // Goes through the pairs collected above. With the scene LevelPreview, "--level 3 --auto" is
  // stored as "--level", "3", "--auto", "": 3 lies within 1 to 15, and the flag skips both value
  // checks.
  for (std::size_t i = 0; i + 1 < line.extra.size(); i += 2) {
    const std::string& name = line.extra[i];
    const std::string& text = line.extra[i + 1];
    const SceneOption* option = FindSceneOption(line.scene, name);
    if (!option) {
      error = "the scene " + line.scene + " has no option " + name;
      return std::nullopt;
    }
    // Used for the check only. The list keeps the text, so whoever reads the option converts it
    // again.
    int number = 0;
    if (option->value == SceneOption::Value::Number &&
        (!ParseNumber(text, number) || number < option->min || number > option->max)) {
      error = name + " expects a whole number from " + std::to_string(option->min) + " to " +
              std::to_string(option->max) + ", not \"" + text + "\"";
      return std::nullopt;
    }
    // Catches a forgotten name: "--talk --headless" takes "--headless" as the name and is refused
    // here. Whether the name exists is not checked.
    if (option->value == SceneOption::Value::Name && (text.empty() || text.starts_with("-"))) {
      error = name + " expects a name, not \"" + text + "\"";
      return std::nullopt;
    }
  }
  // Checked after the loop because --autoplay may follow the options that need it.
  if (!line.autoplay && (line.autoplayUntil || line.autoplayReport || line.record || line.softlockSeconds ||
                         line.timeLimitSeconds)) {
    error = "--until, --report, --record, --softlock and --time-limit need --autoplay";
    return std::nullopt;
  }
  if (line.replay && line.autoplay) {
    error = "--replay plays a recording back: it takes no --autoplay";
    return std::nullopt;
  }
  // The scripted player starts where a new game starts: in the town, or through the main menu when
  // --scene Boot (or Menu) is asked for.
  const bool sceneGiven = std::find(arguments.begin(), arguments.end(), "--scene") != arguments.end();
  // Only an unrequested Boot is replaced; an explicit "--scene Boot" stays. This comes after the
  // check of the scene options, which are therefore matched against the scene as it was before,
  // not against Town.
  if ((line.autoplay || line.replay) && line.scene == "Boot" && !sceneGiven) line.scene = "Town";
  if (line.offscreen && line.headless) {
    error = "--offscreen draws the picture and --headless draws none: choose one";
    return std::nullopt;
  }
  if (line.frameStats && !line.frames) {
    error = "--frame-stats needs --frames N (the run it measures)";
    return std::nullopt;
  }
  if (line.screenshot && !line.frames) {
    error = "--screenshot needs --frames N (the frame after which the picture is taken)";
    return std::nullopt;
  }
  return line;
}

// Tries XDG_DATA_HOME, then .local/share under HOME, then the current directory. A variable that
// is set but empty counts as unset; otherwise the result would be a relative path. With
// HOME=/home/user alone the result is /home/user/.local/share/lanternfall. The path is only
// computed; no directory is created here.
std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "lanternfall";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "lanternfall";
  }
  return std::filesystem::current_path() / "lanternfall-data";
}

}  // namespace lf
