// Checks of the sound content (content/sounds) for the content validator.
#pragma once

#include <filesystem>
#include <string>

#include "platform/json/JsonReader.h"

namespace lf {

// The octaves a note name may give ("C-1" is MIDI 0, "G9" MIDI 127).
constexpr int MIN_OCTAVE = -1;
constexpr int MAX_OCTAVE = 9;

// The range check of every note name in a recipe (name: the error prefix, "sounds/Hit.json"): an
// octave outside MIN_OCTAVE..MAX_OCTAVE, however many digits it has, is an error naming the field.
JsonErrors CheckSoundNoteNames(const Json& recipe, const std::string& name);

// A clip recipe: its note names are in range, it reads without errors and makes a clip within the
// length limit.
JsonErrors ValidateSoundFile(const std::filesystem::path& file);
// A mixer (content/sounds/mixers/*.json).
JsonErrors ValidateMixerFile(const std::filesystem::path& file);
// Every recipe directly in the folder and every mixer in its mixers/ folder.
JsonErrors ValidateSoundFolder(const std::filesystem::path& folder);

}  // namespace lf
