/*
 * Reads a whole JSON file into memory and parses it, reporting failures under a short folder/file
 * name.
 */
#include "platform/audio/ContentFile.h"

#include <fstream>
#include <sstream>

namespace lf {

std::string ContentDisplayName(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path().filename();
  // A bare "Hit.json" has no parent folder, so the name stands alone; generic_string keeps forward
  // slashes on every platform.
  return folder.empty() ? file.filename().string() : (folder / file.filename()).generic_string();
}

std::optional<Json> ReadContentJson(const std::filesystem::path& file, JsonErrors& errors) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    errors.Add(ContentDisplayName(file), "cannot read the file");
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string parseError;
  std::optional<Json> json = json::Parse(text.str(), &parseError);
  if (!json) errors.Add(ContentDisplayName(file), parseError);
  return json;
}

}  // namespace lf
