/*
 * Flattens the categories of the localisation folder into one map from tag to text and returns a
 * lookup over it.
 */
#include "ToolTexts.h"

#include <map>
#include <memory>
#include <string>

#include "core/localization/LocalizatorData.h"
#include "platform/json/JsonReader.h"

namespace lf {

TextLookup LoadTextLookup(Resources& resources, int language) {
  JsonErrors errors;
  const LocalizatorData data = LocalizatorData::LoadFolder(resources, "localization", errors);
  auto texts = std::make_shared<std::map<std::string, std::string>>();
  for (const LocalizatorData::Category& category : data.categories) {
    for (const LocalizatorData::Field& field : category.fields) {
      // A negative language turns into a huge index and fails this test too, so the tag is left
      // out.
      if (static_cast<std::size_t>(language) < field.values.size()) {
        (*texts)[field.tag] = field.values[static_cast<std::size_t>(language)];
      }
    }
  }
  // The lambda shares ownership of the map, which keeps it alive after this function returns.
  return [texts](std::string_view tag) {
    auto it = texts->find(std::string(tag));
    return it == texts->end() ? std::string(tag) : it->second;
  };
}

}  // namespace lf
