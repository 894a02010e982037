// Titles and descriptions of catalogue items in the current language.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "items/catalogue/ItemQuality.h"

namespace lf {

struct ItemConfig;

// The text of a localisation tag in the current language, or the tag itself when it has none
// (Localizator::GetTextByTag in the game, a table or a stub in tools and tests).
using TextLookup = std::function<std::string(std::string_view tag)>;

// Every "{N}" of `format` replaced by argument N; "{{" and "}}" stand for single braces. A text whose
// placeholders do not match the arguments (an index without an argument, a brace left open) is
// shown as it stands, and "Text format mismatch [tag]" is logged once per tag. The text is only ever
// read as data, never handed to a printf-like formatter.
std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args, std::string_view tag);

// The text of "{id}.title".
std::string ItemTitle(const ItemConfig& item, const TextLookup& text);
// The text of "{id}.description" used as a format: weapons {0} = damage cut to an integer, {1} =
// damage × speed to the nearest integer (halves to even); armour {0} = armour cut to an integer;
// shields {0} = block × 100 cut to an integer; health potions {0} = hit points, food {0} = energy,
// both cut to integers. Other kinds show the text as it stands.
std::string ItemDescription(const ItemConfig& item, const TextLookup& text);
// The quality's word for this item: the text of the quality's enumeration name ("Violet"), or,
// when the item names a grammatical form ("{id}.qualityForm", e.g. "f" for a feminine Russian
// title), the text of "{Quality}.{form}" if there is one ("Violet.f").
std::string QualityWord(const ItemConfig& item, ItemQuality quality, const TextLookup& text);
// The plain title for White and for anything but equipment (coins and supplies roll a quality for
// its colour only); otherwise "{quality word} {title}" ("Rare Sword").
std::string ItemFullTitle(const ItemConfig& item, ItemQuality quality, const TextLookup& text);

}  // namespace lf
