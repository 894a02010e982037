// Reading the toolkit's field types from template entries: 2D vectors and enumerations by name.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include <glm/vec2.hpp>

#include "platform/json/JsonReader.h"

namespace lf {

// {"x": 1, "y": 2}; a missing component keeps the fallback's.
glm::vec2 ReadVector2(const JsonReader& reader, std::string_view key, glm::vec2 fallback);

// An enumeration written as one of its names; an unknown name is an error naming the choices.
template <typename E>
E ReadEnum(const JsonReader& reader, std::string_view key, E fallback,
           std::initializer_list<std::pair<std::string_view, E>> names) {
  if (!reader.Has(key)) return fallback;
  const std::string value = reader.String(key);
  std::string choices;
  for (const auto& [name, item] : names) {
    if (name == value) return item;
    choices += (choices.empty() ? "\"" : ", \"") + std::string(name) + "\"";
  }
  reader.FieldError(key, "expected one of " + choices);
  return fallback;
}

}  // namespace lf
