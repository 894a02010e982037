// Helpers shared by the tests: temporary folders and the content folder.
#pragma once

#include <filesystem>
#include <string>

namespace lf::test {

// A fresh empty folder under the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The repository's content/ folder (LANTERNFALL_CONTENT, set by CTest).
std::filesystem::path ContentDir();

}  // namespace lf::test
