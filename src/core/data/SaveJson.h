// JSON helpers shared by the writers and readers of save records (the document and the nested
// scenario texts): a missing field reads as its default, a record must be an object, a fixed array
// must have its exact length, and every error names its path.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/json/Json.h"
#include "platform/json/JsonReader.h"

namespace lf::savejson {

inline constexpr glm::quat IDENTITY = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);

// "parent.key", or "key" at the root.
std::string FieldPath(const JsonReader& object, std::string_view key);

// {"x", "y", "z"} and {"x", "y", "z", "w"}; missing components take the fallback's, a present field
// that is not an object or a component that is not a finite float is an error.
glm::vec3 Vector(const JsonReader& object, std::string_view key, glm::vec3 fallback = glm::vec3(0.0f));
glm::quat Quaternion(const JsonReader& object, std::string_view key, glm::quat fallback = IDENTITY);

// An int field that must be at least `min`.
int IntAtLeast(const JsonReader& object, std::string_view key, int min, int fallback = 0);

// Reads the array field `key` whose elements are records: calls each(record reader, index) for
// every element. Returns false, calling nothing, when the field is missing (the caller keeps its
// default) or wrong (an error is recorded): not an array, or not exactly `expectedCount` elements
// when that is given (`noun` names them in the message: "expected 24 cells, found 3"). An element
// that is not an object is an error and is skipped.
template <typename Each>
bool Records(const JsonReader& object, std::string_view key, Each each,
             std::optional<std::size_t> expectedCount = std::nullopt, std::string_view noun = "elements") {
  if (!object.value().is_object()) return false;
  auto found = object.value().find(key);
  if (found == object.value().end()) return false;
  if (!found->is_array()) {
    object.FieldError(key, "expected an array");
    return false;
  }
  if (expectedCount && found->size() != *expectedCount) {
    object.FieldError(key, "expected " + std::to_string(*expectedCount) + " " + std::string(noun) + ", found " +
                               std::to_string(found->size()));
    return false;
  }
  const std::string path = FieldPath(object, key);
  std::size_t index = 0;
  for (const Json& element : *found) {
    JsonReader record(element, object.errors(), path + "[" + std::to_string(index) + "]");
    if (element.is_object()) {
      each(record, index);
    } else {
      record.Error("expected an object");
    }
    ++index;
  }
  return true;
}

}  // namespace lf::savejson
