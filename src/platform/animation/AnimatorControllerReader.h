// Loading animator controllers from JSON text and files, with the file and field of every error;
// nothing here throws.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/animation/AnimatorController.h"
#include "platform/json/JsonReader.h"

namespace lf {

// A controller from JSON text; `displayName` ("animators/Hero.json") prefixes its errors and gives
// its name. Nothing when the text is not JSON or has any error (all appended to `errors`).
std::optional<AnimatorController> ParseAnimatorController(std::string_view text, const std::string& displayName,
                                                          JsonErrors& errors);

// A controller file; its errors are prefixed "<folder>/<file>.json".
std::optional<AnimatorController> LoadAnimatorController(const std::filesystem::path& file, JsonErrors& errors);

// The errors of one controller file, none when it loads: what the content validator reports.
JsonErrors ValidateAnimatorFile(const std::filesystem::path& file);

}  // namespace lf
