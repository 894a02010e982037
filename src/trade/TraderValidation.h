// Checks of the trader's stock tables for `lanternfall-tool validate`.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lf {

class Resources;
class TraderConfig;

// A set naming an item the catalogue does not know, a list level outside 0-15, lists out of
// ascending level, and a list with no set. `file` prefixes every error.
std::vector<std::string> ValidateTraderConfig(const TraderConfig& config, const std::string& file,
                                              const std::function<bool(std::string_view)>& itemExists);

// content/items/Trader.json read and checked; a file that does not read gives its read errors.
std::vector<std::string> ValidateTraderContent(Resources& resources,
                                               const std::function<bool(std::string_view)>& itemExists);

}  // namespace lf
