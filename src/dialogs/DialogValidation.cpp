// Dialog content checks.
#include "dialogs/DialogValidation.h"

#include <memory>
#include <set>

#include "core/localization/LocalizatorData.h"
#include "dialogs/DefaultDialogConfig.h"
#include "platform/resources/Resources.h"

namespace lf {

TextLookup LoadTextLookup(Resources& resources) {
  JsonErrors ignored;  // the localisation's own check reports them
  const LocalizatorData data = LocalizatorData::LoadFolder(resources, "localization", ignored);
  // The returned function shares ownership of this set, so it keeps working after data is gone,
  // and copies of it use the same tags. std::less<> lets find take a string_view without building
  // a string.
  auto tags = std::make_shared<std::set<std::string, std::less<>>>();
  for (const auto& category : data.categories) {
    for (const auto& field : category.fields) tags->insert(field.tag);
  }
  return [tags](std::string_view tag) { return tags->find(tag) != tags->end(); };
}

// Gathers problems across the files instead of stopping at the first one. A file that yields no
// config adds its read errors and is skipped. Messages give zero-based positions, so a bad first
// line of the second topic is reported under .topics[1].texts[0].
std::vector<std::string> ValidateDialogContent(Resources& resources, const TextLookup& hasText) {
  std::vector<std::string> errors;
  for (const std::string& path : resources.List("dialogs", ".json")) {
    JsonErrors read;
    const std::shared_ptr<const DefaultDialogConfig> config = resources.Load<DefaultDialogConfig>(path, read);
    for (const JsonError& error : read.all()) errors.push_back(error.ToString());
    if (!config) continue;
    const std::string file = resources.DisplayName(path);
    if (!hasText(config->id)) errors.push_back(file + ".id: \"" + config->id + "\" is no localisation key");
    for (std::size_t t = 0; t < config->topics.size(); ++t) {
      const std::string topic = file + ".topics[" + std::to_string(t) + "]";
      const std::vector<std::string>& texts = config->topics[t].texts;
      if (texts.empty()) errors.push_back(topic + ".texts: a topic without lines");
      for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!hasText(texts[i])) {
          errors.push_back(topic + ".texts[" + std::to_string(i) + "]: \"" + texts[i] + "\" is no localisation key");
        }
      }
    }
  }
  return errors;
}

}  // namespace lf
