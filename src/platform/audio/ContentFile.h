// Reading one JSON content file of the sound folder, with errors named after the file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/json/JsonReader.h"

namespace lf {

// "folder/file" of a content file ("sounds/Hit.json"), the prefix of its errors.
std::string ContentDisplayName(const std::filesystem::path& file);

// The parsed file; nothing (and an error naming the file) when it is missing or not JSON.
std::optional<Json> ReadContentJson(const std::filesystem::path& file, JsonErrors& errors);

}  // namespace lf
