// Typed reading of JSON with the path of every error ("file: record.field: expected a number").
// Used by the content loaders and by the save-document reader; nothing here throws.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/json/Json.h"

namespace lf {

struct JsonError {
  std::string path;
  std::string message;
  std::string ToString() const { return path.empty() ? message : path + ": " + message; }
};

class JsonErrors {
 public:
  void Add(std::string path, std::string message) { errors_.push_back({std::move(path), std::move(message)}); }
  bool ok() const { return errors_.empty(); }
  const std::vector<JsonError>& all() const { return errors_; }
  // The first error, or "" when there is none.
  std::string First() const { return errors_.empty() ? std::string() : errors_.front().ToString(); }

 private:
  std::vector<JsonError> errors_;
};

enum class Presence { Optional, Required };

class JsonReader {
 public:
  // `path` prefixes every error, e.g. "Levels/Level1.json" or "game.resources.data".
  JsonReader(const Json& value, JsonErrors& errors, std::string path);

  const Json& value() const { return *value_; }
  const std::string& path() const { return path_; }
  JsonErrors& errors() const { return *errors_; }
  bool IsNull() const { return value_->is_null(); }
  bool Has(std::string_view key) const;

  // Object fields. A missing field yields the fallback (an error when Required); a field of the
  // wrong type yields the fallback and an error.
  int Int(std::string_view key, int fallback = 0, Presence presence = Presence::Optional) const;
  float Float(std::string_view key, float fallback = 0.0f, Presence presence = Presence::Optional) const;
  bool Bool(std::string_view key, bool fallback = false, Presence presence = Presence::Optional) const;
  std::string String(std::string_view key, std::string fallback = {}, Presence presence = Presence::Optional) const;
  glm::vec3 Vector3(std::string_view key, glm::vec3 fallback = glm::vec3(0.0f),
                    Presence presence = Presence::Optional) const;
  glm::quat Quaternion(std::string_view key, glm::quat fallback = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                       Presence presence = Presence::Optional) const;

  // A colour: "#rrggbb" or "#rrggbbaa", components 0..1.
  glm::vec4 Color(std::string_view key, glm::vec4 fallback = glm::vec4(1.0f), Presence presence = Presence::Optional) const;
  glm::vec4 AsColor(glm::vec4 fallback = glm::vec4(1.0f)) const;

  // An int field that must lie in [min, max].
  int IntIn(std::string_view key, int min, int max, int fallback, Presence presence = Presence::Optional) const;

  // A nested object; a missing one reads as an empty object (its fields take their fallbacks).
  JsonReader Object(std::string_view key, Presence presence = Presence::Optional) const;

  // Calls each(element reader, index) for every element of an array field.
  template <typename Each>
  std::size_t Array(std::string_view key, Each each, Presence presence = Presence::Optional) const {
    const Json* array = Field(key, presence, Json::value_t::array, "an array");
    if (!array) return 0;
    std::size_t index = 0;
    for (const Json& element : *array) {
      each(JsonReader(element, *errors_, ChildPath(key) + "[" + std::to_string(index) + "]"), index);
      ++index;
    }
    return array->size();
  }

  // This value read as a number, string, etc. (for array elements).
  int AsInt(int fallback = 0) const;
  float AsFloat(float fallback = 0.0f) const;
  std::string AsString(std::string fallback = {}) const;
  glm::vec3 AsVector3(glm::vec3 fallback = glm::vec3(0.0f)) const;

  void Error(std::string_view message) const { errors_->Add(path_, std::string(message)); }
  void FieldError(std::string_view key, std::string_view message) const;
  // "path.key", or "key" at an unnamed root.
  std::string ChildPath(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  }

 private:
  const Json* Field(std::string_view key, Presence presence, Json::value_t type, const char* typeName) const;
  const Json* NumberField(std::string_view key, Presence presence) const;

  const Json* value_;
  JsonErrors* errors_;
  std::string path_;
};

}  // namespace lf
