// Reading the sound components' template entries: a typo in a field name is reported with its
// path instead of being ignored.
#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/json/JsonReader.h"

namespace lf {

// Every key of the entry besides "type" and "comment" must be one of `known`.
inline void CheckSoundFields(const JsonReader& reader, std::initializer_list<std::string_view> known) {
  if (!reader.value().is_object()) return;
  for (auto it = reader.value().begin(); it != reader.value().end(); ++it) {
    const std::string& key = it.key();
    if (key == "type" || key == "comment") continue;
    bool found = false;
    for (std::string_view name : known) found = found || name == key;
    if (!found) reader.FieldError(key, "unknown field");
  }
}

}  // namespace lf
