/*
 * Turns the text of a command-line switch into a hero skin. SkinFromSceneOptions fetches the text
 * from the runtime's settings and logs a value that ParseSkinOption refuses; a missing switch
 * gives nothing, silently.
 */
#include "hero/appearance/SkinOption.h"

#include <array>
#include <charconv>

#include "platform/log/Log.h"
#include "platform/scene/Runtime.h"

namespace lf {

std::optional<Data::Hero::Skin> ParseSkinOption(std::string_view text) {
  std::array<int, 5> values{};
  std::size_t start = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::size_t comma = text.find(',', start);
    const bool last = i + 1 == values.size();
    // A comma must follow each of the first four values and none the fifth: "1,2,3" fails at the
    // third value, "1,2,3,4,5,6" at the fifth.
    if (last != (comma == std::string_view::npos)) return std::nullopt;
    const std::string_view part = text.substr(start, last ? std::string_view::npos : comma - start);
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), values[i]);
    // The number must fill its whole part, so "3x", " 3" and a value too large for int are
    // refused.
    if (part.empty() || error != std::errc() || end != part.data() + part.size() || values[i] < 0) return std::nullopt;
    start = comma + 1;
  }
  Data::Hero::Skin skin;
  skin.type = values[0];
  skin.faceType = values[1];
  skin.hairType = values[2];
  skin.bodyColor = values[3];
  skin.hairColor = values[4];
  return skin;
}

std::optional<Data::Hero::Skin> SkinFromSceneOptions(Runtime& runtime) {
  const std::optional<std::string> text = runtime.settings().SceneOption(SKIN_OPTION);
  if (!text) return std::nullopt;
  std::optional<Data::Hero::Skin> skin = ParseSkinOption(*text);
  if (!skin) Log::Error("--skin expects TYPE,FACE,HAIR,BODYCOLOR,HAIRCOLOR (five numbers), not \"" + *text + "\"");
  return skin;
}

}  // namespace lf
