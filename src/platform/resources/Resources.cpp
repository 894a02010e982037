/*
 * Maps resource paths to files below one root folder and reads them as text or parsed JSON. Single
 * files are found through Resolve, while List applies the same path check to its folder. Failed
 * reads return nothing and put a reason in the optional error string. Documents that parse are
 * kept in a map, and later loads of the same path string return the stored one without reading the
 * disk.
 */
#include "platform/resources/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace lf {
namespace {

bool IsSafeRelative(const std::filesystem::path& path) {
  // The root name is tested apart from is_absolute because on Windows "C:file" is relative yet
  // names a drive.
  if (path.empty() || path.is_absolute() || path.has_root_name()) return false;
  for (const auto& part : path) {
    if (part == "..") return false;
  }
  return true;
}

bool IsContentFolder(const std::filesystem::path& dir) {
  std::error_code ignored;
  return std::filesystem::is_directory(dir / "scenes", ignored);
}

}  // namespace

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<std::filesystem::path> Resources::FindContentRoot(
    const std::filesystem::path& executable, const std::optional<std::filesystem::path>& explicitRoot) {
  // An explicit root that is not a content folder ends the search with nothing instead of falling
  // back. The environment variable below behaves alike, but when set to an empty value it counts
  // as unset.
  if (explicitRoot) {
    if (IsContentFolder(*explicitRoot)) return *explicitRoot;
    return std::nullopt;
  }
  if (const char* env = std::getenv("LANTERNFALL_CONTENT"); env && *env) {
    if (IsContentFolder(env)) return std::filesystem::path(env);
    return std::nullopt;
  }
  std::error_code ignored;
  std::filesystem::path dir = std::filesystem::weakly_canonical(executable, ignored).parent_path();
  // For /a/b/c/game this tries /a/b/c/content, /a/b/content and /a/content. The count bounds the
  // climb, since the parent of "/" is "/" again and not empty.
  for (int up = 0; up < 3 && !dir.empty(); ++up) {
    if (IsContentFolder(dir / "content")) return dir / "content";
    dir = dir.parent_path();
  }
#ifdef LANTERNFALL_SOURCE_CONTENT
  if (IsContentFolder(LANTERNFALL_SOURCE_CONTENT)) return std::filesystem::path(LANTERNFALL_SOURCE_CONTENT);
#endif
  return std::nullopt;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path) const {
  std::filesystem::path relative{std::string(path)};
  if (!IsSafeRelative(relative)) return std::nullopt;
  std::error_code ignored;
  // The exact name wins over the one with ".json" appended. Appending keeps earlier dots: "a.b"
  // becomes "a.b.json".
  for (const std::filesystem::path& candidate : {root_ / relative, root_ / (std::string(path) + ".json")}) {
    if (std::filesystem::is_regular_file(candidate, ignored)) return candidate;
  }
  return std::nullopt;
}

std::string Resources::DisplayName(std::string_view path) const {
  if (auto file = Resolve(path)) return file->lexically_relative(root_).generic_string();
  return std::string(path);
}

std::optional<std::string> Resources::ReadText(std::string_view path, std::string* error) const {
  auto file = Resolve(path);
  if (!file) {
    if (error) *error = "file not found";
    return std::nullopt;
  }
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    if (error) *error = "the file cannot be opened";
    return std::nullopt;
  }
  std::ostringstream text;
  // An empty file reads no character, which sets failbit on the stream: only bad() is a failure.
  if (in.peek() != std::char_traits<char>::eof()) text << in.rdbuf();
  if (in.bad() || text.bad()) {
    if (error) *error = "the file cannot be read";
    return std::nullopt;
  }
  return text.str();
}

const Json* Resources::LoadJson(std::string_view path, std::string* error) {
  // The key is the path as passed, so "a" and "a.json" are separate entries even if both lead to
  // one file.
  if (auto it = documents_.find(path); it != documents_.end()) return it->second.get();
  std::string failure;
  auto text = ReadText(path, &failure);
  if (!text) {
    // A missing file and one that is there but can't be read are different faults.
    if (error) *error = (Exists(path) ? DisplayName(path) : std::string(path)) + ": " + failure;
    return nullptr;
  }
  std::string reason;
  auto parsed = json::Parse(*text, &reason);
  if (!parsed) {
    if (error) *error = DisplayName(path) + ": " + reason;
    return nullptr;
  }
  // Reached only after a successful parse, so a failed load is tried again next time.
  auto& slot = documents_[std::string(path)];
  slot = std::make_unique<Json>(std::move(*parsed));
  return slot.get();
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension) const {
  std::vector<std::string> paths;
  std::filesystem::path relative{std::string(folder)};
  if (!folder.empty() && !IsSafeRelative(relative)) return paths;
  std::error_code error;
  std::filesystem::path dir = root_ / relative;
  if (!std::filesystem::is_directory(dir, error)) return paths;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file() || it->path().extension() != extension) continue;
    std::filesystem::path rel = it->path().lexically_relative(root_);
    rel.replace_extension();
    paths.push_back(rel.generic_string());
  }
  // Directory iteration has no specified order; sorting makes the result repeatable.
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace lf
