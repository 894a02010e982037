/*
 * Turns the spotType text of a component's config into a spot's type; unknown text is reported as
 * a field error and leaves the type as it was.
 */
#include "level/rooms/SpawnSpot.h"

#include "platform/scene/ComponentConfig.h"

namespace lf {

std::optional<SpawnSpot::Type> SpawnSpot::ParseType(std::string_view text) {
  static constexpr std::string_view NAMES[] = {"item", "chest", "boss", "citizen", "trader", "hero"};
  for (int i = 0; i < 6; ++i) {
    // NAMES follows the order of Type, so "boss" at index 2 gives Type::Boss.
    if (text == NAMES[i]) return static_cast<Type>(i);
  }
  return std::nullopt;
}

void SpawnSpot::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  const std::string text = f.String("spotType", "item");
  if (auto parsed = ParseType(text)) {
    type = *parsed;
  } else {
    f.FieldError("spotType", "expected \"item\", \"chest\", \"boss\", \"citizen\", \"trader\" or \"hero\"");
  }
}

}  // namespace lf
