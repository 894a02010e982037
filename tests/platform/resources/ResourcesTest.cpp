// Content by path: a missing file, a file that fails to parse or to be used, and a good one are
// told apart in the errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/resources/Resources.h"

namespace lf {
namespace {

// The type the tests load. Its Read accepts a size from 1 to 9, so the 40 in Wrong.json is valid
// JSON that still fails, with an error naming the field.
struct Floor {
  int size = 0;
  static Floor Read(const JsonReader& reader) { return Floor{reader.IntIn("size", 1, 9, 0)}; }
};

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture's address in the folder name keeps two fixtures alive in the same process apart.
    root_ = std::filesystem::temp_directory_path() /
            ("lf-resources-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(root_ / "Levels");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  // The folder must exist already, since an ofstream creates none and would drop the text
  // silently. The temporary stream closes at the end of the statement, so the file is complete
  // before it is read.
  void Write(const std::string& path, const std::string& text) { std::ofstream(root_ / path) << text; }

  std::filesystem::path root_;
};

TEST_F(ResourcesTest, MissingUnreadableAndInvalidFilesAreToldApart) {
  Write("Levels/Good.json", R"({"size": 3})");
  Write("Levels/Garbled.json", R"({"size": )");
  Write("Levels/Wrong.json", R"({"size": 40})");
  Write("Levels/Empty.json", "");
  Resources resources(root_);
  struct Case {
    const char* path;
    bool loads;
    const char* inError;  // "" when it loads
    bool notFound;
  };
  // Paths are given without ".json". A missing file is reported under the path as asked for, a
  // file that fails to parse under its full file name.
  const Case cases[] = {
      {"Levels/Good", true, "", false},
      {"Levels/Missing", false, "Levels/Missing: file not found", true},
      {"Levels/Garbled", false, "Levels/Garbled.json", false},
      {"Levels/Wrong", false, "size", false},
      {"Levels/Empty", false, "Levels/Empty.json", false},
      {"../outside", false, "file not found", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    JsonErrors errors;
    auto floor = resources.Load<Floor>(c.path, errors);
    EXPECT_EQ(floor != nullptr, c.loads);
    std::string all;
    for (const JsonError& error : errors.all()) all += error.ToString() + "\n";
    EXPECT_NE(all.find(c.inError), std::string::npos) << all;
    // Checked in both directions: a parse or range error must not claim that the file is missing.
    EXPECT_EQ(all.find("not found") != std::string::npos, c.notFound) << all;
  }
  std::string error;
  // The file that fails as JSON is a success as plain text, so an empty result and a missing one
  // stay distinct.
  EXPECT_EQ(resources.ReadText("Levels/Empty", &error), std::optional<std::string>(""));
  EXPECT_FALSE(resources.ReadText("Levels/Missing", &error).has_value());
  EXPECT_EQ(error, "file not found");
}

}  // namespace
}  // namespace lf
