// 2D vectors in template entries.
#include "platform/ui/UiConfigReading.h"

namespace lf {

glm::vec2 ReadVector2(const JsonReader& reader, std::string_view key, glm::vec2 fallback) {
  if (!reader.Has(key)) return fallback;
  const JsonReader object = reader.Object(key);
  return {object.Float("x", fallback.x), object.Float("y", fallback.y)};
}

}  // namespace lf
