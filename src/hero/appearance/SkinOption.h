// The development switch "--skin TYPE,FACE,HAIR,BODYCOLOR,HAIRCOLOR" (lanternfall --scene Menu or
// Town): the hero and the menu's preview show that skin instead of the stored one, which stays as
// it was. Indices out of range show the first entry of their list, as for a stored skin.
#pragma once

#include <optional>
#include <string_view>

#include "core/data/Data.h"

namespace lf {

class Runtime;

inline constexpr const char* SKIN_OPTION = "--skin";

// Five non-negative integers separated by commas, in the order TYPE,FACE,HAIR,BODYCOLOR,HAIRCOLOR;
// nothing for any other text.
std::optional<Data::Hero::Skin> ParseSkinOption(std::string_view text);
// The skin given with --skin to this run, or nothing; a value that does not parse is logged.
std::optional<Data::Hero::Skin> SkinFromSceneOptions(Runtime& runtime);

}  // namespace lf
