// Content typos caught early: a component's template entry may hold only the fields it reads
// (besides "type" and "comment"); any other key is reported with its path.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "platform/json/JsonReader.h"

namespace lf {

inline void CheckKnownFields(const JsonReader& reader, std::span<const std::string_view> known) {
  if (!reader.value().is_object()) return;
  for (auto it = reader.value().begin(); it != reader.value().end(); ++it) {
    const std::string& key = it.key();
    if (key == "type" || key == "comment") continue;
    bool found = false;
    for (std::string_view name : known) found = found || name == key;
    if (!found) reader.FieldError(key, "unknown field");
  }
}

inline void CheckKnownFields(const JsonReader& reader, std::initializer_list<std::string_view> known) {
  CheckKnownFields(reader, std::span<const std::string_view>(known.begin(), known.size()));
}

}  // namespace lf
