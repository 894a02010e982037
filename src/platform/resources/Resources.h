// Content found by path under one content folder ("Levels/Level1" reads content/Levels/Level1.json),
// with cached JSON documents and typed, cached configuration loads.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/json/Json.h"
#include "platform/json/JsonReader.h"

namespace lf {

class Resources {
 public:
  explicit Resources(std::filesystem::path root);

  // The content folder: the explicit one when given, else $LANTERNFALL_CONTENT, else a "content"
  // folder next to the executable or one or two levels above it, else the source tree's.
  static std::optional<std::filesystem::path> FindContentRoot(const std::filesystem::path& executable,
                                                              const std::optional<std::filesystem::path>& explicitRoot);

  const std::filesystem::path& root() const { return root_; }

  // The file for a resource path: the path itself, or with ".json" appended. Nothing for a path that
  // is absolute, climbs out of the content folder, or names no file.
  std::optional<std::filesystem::path> Resolve(std::string_view path) const;
  bool Exists(std::string_view path) const { return Resolve(path).has_value(); }

  // Nothing when the file is missing ("file not found" in error) or cannot be opened or read.
  std::optional<std::string> ReadText(std::string_view path, std::string* error = nullptr) const;

  // Parsed once and cached; nothing (and error set to "file: reason") when missing, unreadable or
  // malformed: "file not found" only for a file that is not there.
  const Json* LoadJson(std::string_view path, std::string* error = nullptr);

  // Resource paths (without extension) of the files with that extension under a folder, sorted:
  // List("scenes", ".json") gives {"scenes/Level", "scenes/Menu", ...}.
  std::vector<std::string> List(std::string_view folder, std::string_view extension) const;

  // A configuration record read once by T::Read(const JsonReader&) and cached by type and path.
  // Nothing when the file is missing or has errors; every error is appended to `errors`.
  template <typename T>
  std::shared_ptr<const T> Load(std::string_view path, JsonErrors& errors) {
    auto key = std::make_pair(std::type_index(typeid(T)), std::string(path));
    if (auto it = configs_.find(key); it != configs_.end()) return std::static_pointer_cast<const T>(it->second);
    std::string error;
    const Json* json = LoadJson(path, &error);
    if (!json) {
      errors.Add(std::string(path), error);
      return nullptr;
    }
    JsonErrors local;
    auto value = std::make_shared<const T>(T::Read(JsonReader(*json, local, DisplayName(path))));
    if (!local.ok()) {
      for (const JsonError& e : local.all()) errors.Add(e.path, e.message);
      return nullptr;
    }
    configs_[key] = value;
    return value;
  }

  // "Levels/Level1.json": the file name shown in errors.
  std::string DisplayName(std::string_view path) const;

 private:
  std::filesystem::path root_;
  std::map<std::string, std::unique_ptr<Json>, std::less<>> documents_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> configs_;
};

}  // namespace lf
