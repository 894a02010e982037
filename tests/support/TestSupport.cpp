/*
 * Makes and removes the tests' temporary folders and finds the content folder, by environment
 * variable or in the source tree.
 */
#include "support/TestSupport.h"

#include <cstdlib>
#include <random>

namespace lf::test {

TempDir::TempDir() {
  std::random_device device;
  for (;;) {
    path_ = std::filesystem::temp_directory_path() / ("lanternfall-test-" + std::to_string(device()));
    // False means the name is already taken, so another number is drawn.
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path ContentDir() {
  if (const char* dir = std::getenv("LANTERNFALL_CONTENT")) return dir;
  return std::filesystem::path(LANTERNFALL_SOURCE_DIR) / "content";
}

}  // namespace lf::test
