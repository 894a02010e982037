// Field checks shared by the animation readers (the curve and the controller).
#pragma once

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/json/JsonReader.h"

namespace lf::animation_reader {

// Fields a reader does not know are errors, so a misspelt "exitTme" is found rather than ignored.
inline void RejectUnknownFields(const JsonReader& reader, std::initializer_list<std::string_view> known) {
  if (!reader.value().is_object()) return;
  for (const auto& [key, value] : reader.value().items()) {
    if (std::find(known.begin(), known.end(), key) == known.end()) reader.FieldError(key, "unknown field");
  }
}

inline std::string ToText(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// A string field that must be present and not empty; nothing (and an error) otherwise.
inline std::optional<std::string> NonEmptyString(const JsonReader& reader, std::string_view key) {
  std::size_t before = reader.errors().all().size();
  std::string value = reader.String(key, {}, Presence::Required);
  if (reader.errors().all().size() != before) return std::nullopt;
  if (value.empty()) {
    reader.FieldError(key, "must not be empty");
    return std::nullopt;
  }
  return value;
}

// A float field no smaller than `min` (or, when `exclusive`, greater than it).
inline float FloatAtLeast(const JsonReader& reader, std::string_view key, float min, float fallback,
                          Presence presence = Presence::Optional, bool exclusive = false) {
  std::size_t before = reader.errors().all().size();
  float value = reader.Float(key, fallback, presence);
  if (reader.errors().all().size() != before || !reader.Has(key)) return fallback;
  if (exclusive ? !(value > min) : !(value >= min)) {
    reader.FieldError(
        key, "value " + ToText(value) + (exclusive ? " must be greater than " : " must be at least ") + ToText(min));
    return fallback;
  }
  return value;
}

}  // namespace lf::animation_reader
