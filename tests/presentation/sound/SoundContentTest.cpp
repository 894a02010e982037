// The shipped content's sounds: every recipe and mixer is valid, and every clip a content file
// names has a recipe.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/audio/SoundContent.h"
#include "platform/json/Json.h"
#include "presentation/sound/SoundFixture.h"

namespace lf {
namespace {

// Fields that hold clip names: "openClip", "audioClips", "sound", "wavesStartedSound", ...
bool NamesClips(const std::string& key) {
  // The match is tied to the end of the key, so "openClip" and "audioClips" count but "clipLength"
  // does not. Only clip has a plural form here: a field named "sounds" is not taken for a clip
  // name. Static, so the expression is compiled once.
  static const std::regex CLIP_FIELD("([Cc]lips?|[Ss]ound)$");
  return std::regex_search(key, CLIP_FIELD);
}

// Walks the document depth first and adds a pair of path and clip name for every match. The path
// is for the failure message, such as "file.json.doors[2].openClip".
void CollectClips(const Json& value, const std::string& where, std::vector<std::pair<std::string, std::string>>& out) {
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      const std::string path = where + "." + it.key();
      if (NamesClips(it.key())) {
        if (it->is_string()) out.emplace_back(path, it->get<std::string>());
        if (it->is_array()) {
          for (const Json& element : *it) {
            if (element.is_string()) out.emplace_back(path, element.get<std::string>());
          }
        }
      }
      // Clip fields are searched as well, for objects nested in them. Plain strings are not added
      // twice, as the call does nothing for a value that is neither object nor array.
      CollectClips(*it, path, out);
    }
  } else if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i) CollectClips(value[i], where + "[" + std::to_string(i) + "]", out);
  }
}

TEST(SoundContentTest, EveryClipNamedInContentHasARecipe) {
  const std::filesystem::path content = test::ContentDir();
  std::vector<std::pair<std::string, std::string>> clips;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    // The generic form has forward slashes on every platform, which the prefixes below rely on.
    const std::string relative = entry.path().lexically_relative(content).generic_string();
    // Recipes and texts hold no clip names.
    if (relative.starts_with("sounds/") || relative.starts_with("localization/")) continue;
    // With exceptions turned off, a broken file gives a discarded value, so the assertion can name
    // it.
    const Json document = Json::parse(test::ReadFile(entry.path()), nullptr, false);
    ASSERT_FALSE(document.is_discarded()) << relative;
    CollectClips(document, relative, clips);
  }
  // Without this, a wrong content folder or a changed field pattern would leave nothing to check
  // and the test would pass.
  ASSERT_FALSE(clips.empty());
  for (const auto& [field, clip] : clips) {
    if (clip.empty()) continue;
    EXPECT_TRUE(std::filesystem::is_regular_file(content / "sounds" / (clip + ".json"))) << field << ": no recipe " << clip;
  }
}

TEST(SoundContentTest, EveryShippedRecipeAndMixerIsValid) {
  const JsonErrors errors = ValidateSoundFolder(test::ContentDir() / "sounds");
  for (const JsonError& error : errors.all()) ADD_FAILURE() << error.ToString();
}

}  // namespace
}  // namespace lf
