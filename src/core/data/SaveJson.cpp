// JSON helpers shared by the writers and readers of save records.
#include "core/data/SaveJson.h"


namespace lf::savejson {

std::string FieldPath(const JsonReader& object, std::string_view key) {
  return object.path().empty() ? std::string(key) : object.path() + "." + std::string(key);
}

// Components fall back one by one: {"x": 1} with the fallback (5, 6, 7) gives (1, 6, 7).
glm::vec3 Vector(const JsonReader& object, std::string_view key, glm::vec3 fallback) {
  const JsonReader vector = object.Object(key);
  return {vector.Float("x", fallback.x), vector.Float("y", fallback.y), vector.Float("z", fallback.z)};
}

glm::quat Quaternion(const JsonReader& object, std::string_view key, glm::quat fallback) {
  const JsonReader q = object.Object(key);
  // This constructor takes w first, unlike the x, y, z, w order of the stored fields.
  return glm::quat(q.Float("w", fallback.w), q.Float("x", fallback.x), q.Float("y", fallback.y),
                   q.Float("z", fallback.z));
}

int IntAtLeast(const JsonReader& object, std::string_view key, int min, int fallback) {
  if (!object.Has(key)) return fallback;
  // A grown error count shows that Int has already reported this field, so the range check is
  // skipped and the field gets no second error. The fallback itself isn't compared with min.
  const std::size_t before = object.errors().all().size();
  const int value = object.Int(key, fallback);
  if (object.errors().all().size() != before) return fallback;
  if (value < min) {
    object.FieldError(key, "value " + std::to_string(value) + " below " + std::to_string(min));
    return fallback;
  }
  return value;
}

}  // namespace lf::savejson
