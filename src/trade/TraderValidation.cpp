// Trader stock checks.
#include "trade/TraderValidation.h"

#include <set>

#include "platform/json/JsonReader.h"
#include "platform/resources/Resources.h"
#include "trade/TraderConfig.h"

namespace lf {

// Collects the problems in the trader's stock tables as text instead of stopping at the first one.
// ValidateTraderContent loads and reads the JSON, then passes the resulting config to
// ValidateTraderConfig, so read errors come before rule errors in the result. The catalogue is
// reached only through itemExists, which keeps the rules independent of how items are stored. An
// empty vector means that no rule was broken.
std::vector<std::string> ValidateTraderConfig(const TraderConfig& config, const std::string& file,
                                              const std::function<bool(std::string_view)>& itemExists) {
  std::vector<std::string> errors;
  std::set<std::string> checkedSets;  // a set shared by several lists is reported once
  for (std::size_t l = 0; l < config.lists.size(); ++l) {
    const TraderConfig::TraderListConfig& list = config.lists[l];
    const std::string at = file + ".lists[" + std::to_string(l) + "]";
    if (list.level < 0 || list.level > TraderConfig::MAX_LEVEL) {
      errors.push_back(at + ".level: " + std::to_string(list.level) + " is outside 0-15");
    }
    // Equal levels are refused too: levels 0, 3, 3 give an error for lists[2]. Only direct
    // neighbours are compared, so 5, 2, 3 reports lists[1] alone.
    if (l > 0 && list.level <= config.lists[l - 1].level) {
      errors.push_back(at + ".level: lists must be in ascending level, " + std::to_string(list.level) +
                       " comes after " + std::to_string(config.lists[l - 1].level));
    }
    if (list.configs.empty()) errors.push_back(at + ".configs: the list offers no set");
    for (std::size_t c = 0; c < list.configs.size(); ++c) {
      const ItemsSetConfig& set = list.configs[c];
      // Sets are told apart by name only. The path in an item error is therefore the first place
      // that uses the set.
      if (!checkedSets.insert(set.name).second) continue;
      for (std::size_t i = 0; i < set.items.size(); ++i) {
        if (!itemExists(set.items[i])) {
          errors.push_back(at + ".configs[" + std::to_string(c) + "] (set \"" + set.name + "\").items[" +
                           std::to_string(i) + "]: no item \"" + set.items[i] + "\"");
        }
      }
    }
  }
  return errors;
}

std::vector<std::string> ValidateTraderContent(Resources& resources,
                                               const std::function<bool(std::string_view)>& itemExists) {
  std::vector<std::string> errors;
  std::string error;
  const Json* json = resources.LoadJson(TraderConfig::PATH, &error);
  if (!json) {
    errors.push_back(error);
    return errors;
  }
  const std::string file = resources.DisplayName(TraderConfig::PATH);
  JsonErrors read;
  const TraderConfig config = TraderConfig::Read(JsonReader(*json, read, file));
  for (const JsonError& e : read.all()) errors.push_back(e.ToString());
  // Runs even after read errors, so one pass can report both kinds.
  for (std::string& e : ValidateTraderConfig(config, file, itemExists)) errors.push_back(std::move(e));
  return errors;
}

}  // namespace lf
