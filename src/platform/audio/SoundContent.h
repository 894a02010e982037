// Checks of the sound content (content/sounds) for the content validator.
#pragma once

#include <filesystem>

#include "platform/json/JsonReader.h"

namespace lf {

// A clip recipe: it reads without errors and makes a clip within the length limit.
JsonErrors ValidateSoundFile(const std::filesystem::path& file);
// A mixer (content/sounds/mixers/*.json).
JsonErrors ValidateMixerFile(const std::filesystem::path& file);
// Every recipe directly in the folder and every mixer in its mixers/ folder.
JsonErrors ValidateSoundFolder(const std::filesystem::path& folder);

}  // namespace lf
