// The tool's read commands open the store for reading only: they change nothing in the database
// (SQLite may leave an empty write-ahead log and its index beside it), and they show a store in a
// folder that can't be written.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "ToolCommands.h"
#include "core/data/Data.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

class StoreCommandsTest : public ::testing::Test {
 protected:
  int Run(std::vector<std::string> arguments) {
    out_.str("");
    err_.str("");
    arguments.insert(arguments.begin(), {"--data-dir", dir_.path().string()});
    return RunTool(arguments, "lanternfall-tool", out_, err_);
  }
  std::string File(const std::string& name) const {
    std::ifstream in(dir_.path() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  test::TempDir dir_;
  std::ostringstream out_, err_;
};

TEST_F(StoreCommandsTest, ReadCommandsLeaveTheDatabaseByteForByteAsItWas) {
  Data data(3);
  Data::Hero hero;
  hero.title = "Ada";
  hero.location.level = Data::Hero::Location::TOWN;
  data.StartGame(hero, 0, 15);
  ASSERT_EQ(Run({"store", "set", "game.resources.data", "--string", data.Save()}), 0);
  ASSERT_EQ(Run({"store", "set", "localizator.language", "--int", "1"}), 0);
  const std::string before = File("lanternfall.db");
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(Run({"store", "keys"}), 0) << err_.str();
  EXPECT_EQ(out_.str(), "game.resources.data\nlocalizator.language\n");
  EXPECT_EQ(Run({"store", "get", "localizator.language"}), 0) << err_.str();
  EXPECT_EQ(Run({"save", "show"}), 0) << err_.str();
  EXPECT_EQ(out_.str(), data.Save() + "\n");
  EXPECT_TRUE(File("lanternfall.db") == before);
  EXPECT_EQ(File("lanternfall.db-wal"), "");
}

TEST_F(StoreCommandsTest, SaveShowNamesWhatTheGameWouldRepair) {
  const std::string document =
      R"({"dungeons":[{},{"heroes":[{"location":{"level":-1}}]},{}],"selectedSlot":0,"version":3})";
  ASSERT_EQ(Run({"store", "set", "game.resources.data", "--string", document}), 0);
  ASSERT_EQ(Run({"save", "show"}), 0) << err_.str();
  EXPECT_NE(err_.str().find("Repaired on load: selectedSlot: slot 0 holds no hero"), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find("Unknown key, dropped: version"), std::string::npos) << err_.str();
  ASSERT_EQ(Run({"store", "get", "game.resources.data"}), 0);
  EXPECT_EQ(out_.str(), document + "\n");  // shown, never written back
}

}  // namespace
}  // namespace lf
