// The number forms of the item and stats screens: values rounded up from the decimal the player
// knows (0.15 is 15%, however the float stores it), percentages and "{0}" formats.
#pragma once

#include <string>
#include <string_view>

namespace lf::inventory_format {

// ⌈value × 10^power⌉ taken from the shortest decimal that reads back as this float, so float
// error never pushes a value up: 0.15f gives 15 for power 2, 15.0f gives 15 for power 0.
long long CeilExact(float value, int power = 0);
// The fraction as a whole percentage, rounded up: 0.125 → "13%", 0.15 → "15%".
std::string Percent(float fraction);
// "{0}/{1}" with both rounded up: health and energy as current over maximum.
std::string CurrentOfMax(float current, float maximum);
// `format` with every "{0}" replaced by a0 and every "{1}" by a1.
std::string Format(std::string_view format, std::string_view a0, std::string_view a1 = {});

}  // namespace lf::inventory_format
