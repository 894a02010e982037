// Reads clip recipes (content/sounds/*.json, format in docs/sounds.md) with the file and field of
// every error; nothing here throws.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/audio/SoundRecipe.h"
#include "platform/json/JsonReader.h"

namespace lf {

// Longest clip a recipe may make: a slip in a recipe must not fill the memory.
inline constexpr float MAX_CLIP_SECONDS = 120.0f;

// Reads a recipe; every problem (wrong type, value out of range, unknown field or name) is added
// to the reader's errors, and the recipe then holds fallbacks.
SoundRecipe ReadSoundRecipe(const JsonReader& reader, std::string name);

// Reads a recipe file; its errors are prefixed "sounds/<file>.json". Nothing when the file is
// missing, not JSON, or has any error.
std::optional<SoundRecipe> LoadSoundRecipe(const std::filesystem::path& file, JsonErrors& errors);

}  // namespace lf
