#include "platform/audio/SoundContent.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/ContentFile.h"
#include "platform/audio/SoundRecipeReader.h"

namespace lf {
namespace {

std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

void Append(JsonErrors& into, const JsonErrors& from) {
  for (const JsonError& error : from.all()) into.Add(error.path, error.message);
}

// One pitch of a note text ("C4", "F#3", "Bb-1"): an octave whose number lies outside -1..9 is an
// error, found before any arithmetic on it (a number such as 999999999 would overflow the MIDI
// number; 357913941 would wrap round to a valid-looking one). Malformed names are left to the
// recipe reader, which reports them.
void CheckPitch(std::string_view name, const std::string& path, const std::string& text, JsonErrors& errors) {
  if (name.empty()) return;
  const char letter = name[0];
  if (!((letter >= 'A' && letter <= 'G') || (letter >= 'a' && letter <= 'g'))) return;
  std::size_t index = 1;
  if (index < name.size() && (name[index] == '#' || name[index] == 'b')) ++index;
  const std::string_view digits = name.substr(index);
  if (digits.empty()) return;
  long long octave = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), octave);
  if (end != digits.data() + digits.size() && error == std::errc()) return;  // not a number: the reader's case
  if (error == std::errc::result_out_of_range || (error == std::errc() && (octave < MIN_OCTAVE || octave > MAX_OCTAVE))) {
    errors.Add(path, "octave \"" + std::string(digits) + "\" of the note \"" + std::string(name) + "\" in \"" + text +
                         "\" outside " + std::to_string(MIN_OCTAVE) + ".." + std::to_string(MAX_OCTAVE));
  }
}

// A note text: pitches joined by '+', an optional ":beats".
void CheckNoteText(const std::string& text, const std::string& path, JsonErrors& errors) {
  std::string_view pitches = std::string_view(text).substr(0, text.find(':'));
  while (!pitches.empty()) {
    const std::size_t plus = pitches.find('+');
    CheckPitch(pitches.substr(0, plus), path, text, errors);
    if (plus == std::string_view::npos) break;
    pitches.remove_prefix(plus + 1);
  }
}

// Every note given by name anywhere in a recipe: "note" and "endNote" fields (a text, or a chord's
// array of them) and the entries of "notes" sequences.
void CheckNotes(const Json& value, const std::string& path, bool inNotes, JsonErrors& errors) {
  if (value.is_string()) {
    if (inNotes) CheckNoteText(value.get<std::string>(), path, errors);
  } else if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i) CheckNotes(value[i], path + "[" + std::to_string(i) + "]", inNotes, errors);
  } else if (value.is_object()) {
    for (const auto& [key, field] : value.items()) {
      if (key == "comment") continue;
      const bool notes = key == "note" || key == "endNote" || key == "notes";
      CheckNotes(field, path + "." + key, notes, errors);
    }
  }
}

}  // namespace

JsonErrors CheckSoundNoteNames(const Json& recipe, const std::string& name) {
  JsonErrors errors;
  CheckNotes(recipe, name, false, errors);
  return errors;
}

JsonErrors ValidateSoundFile(const std::filesystem::path& file) {
  JsonErrors errors;
  if (std::optional<Json> json = ReadContentJson(file, errors)) {
    JsonErrors notes = CheckSoundNoteNames(*json, ContentDisplayName(file));
    if (!notes.ok()) return notes;  // the reader would compute with these numbers
  } else {
    return errors;
  }
  LoadSoundRecipe(file, errors);
  return errors;
}

JsonErrors ValidateMixerFile(const std::filesystem::path& file) {
  JsonErrors errors;
  AudioMixerConfig::Load(file, errors);
  return errors;
}

JsonErrors ValidateSoundFolder(const std::filesystem::path& folder) {
  JsonErrors errors;
  if (!std::filesystem::is_directory(folder)) {
    errors.Add(folder.filename().string(), "no such folder");
    return errors;
  }
  for (const auto& file : JsonFiles(folder)) Append(errors, ValidateSoundFile(file));
  for (const auto& file : JsonFiles(folder / "mixers")) Append(errors, ValidateMixerFile(file));
  return errors;
}

}  // namespace lf
