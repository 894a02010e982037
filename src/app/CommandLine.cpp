#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>

namespace lf {
namespace {

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

const char* CommandLine::Usage() {
  return "usage: lanternfall [--data-dir DIR] [--content DIR] [--seed N] [--lang en|ru]\n"
         "                  [--window WxH] [--fullscreen] [--headless] [--frames N]\n"
         "                  [--screenshot FILE] [--frame-stats FILE] [--render-scale auto|S]\n"
         "                  [--scene NAME]\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& arguments, std::string& error) {
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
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
    } else if (option == "--frames") {
      long frames = 0;
      if (!value(text)) return std::nullopt;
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
    } else if (option == "--scene") {
      if (!value(line.scene)) return std::nullopt;
    } else if (option.starts_with("--")) {
      // Options of development scenes (such as --level N) are passed on to them.
      line.extra.push_back(option);
      if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("--")) line.extra.push_back(arguments[++i]);
    } else {
      error = "unexpected argument \"" + option + "\"";
      return std::nullopt;
    }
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

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "lanternfall";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "lanternfall";
  }
  return std::filesystem::current_path() / "lanternfall-data";
}

}  // namespace lf
