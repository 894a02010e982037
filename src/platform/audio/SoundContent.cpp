#include "platform/audio/SoundContent.h"

#include <algorithm>
#include <vector>

#include "platform/audio/AudioMixer.h"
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

}  // namespace

JsonErrors ValidateSoundFile(const std::filesystem::path& file) {
  JsonErrors errors;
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
