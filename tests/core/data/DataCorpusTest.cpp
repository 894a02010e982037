// Load -> save -> load over a corpus of odd documents: what the reader accepts, the writer writes
// back in a form the reader accepts again, reading to the same tree, with nothing left to repair.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "core/data/Data.h"

namespace lf {
namespace {

std::string Read(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The tree as stored: transitions live in memory only (a repair may set one).
Data Stored(Data data) {
  for (Data::Dungeon& dungeon : data.dungeons) {
    for (Data::Hero& hero : dungeon.heroes) hero.location.ResetTrasition();
  }
  return data;
}

TEST(DataCorpusTest, EveryAcceptedDocumentSurvivesASaveAndALoadUnchanged) {
  const std::set<std::string> refused = {"no-hero-anywhere.json", "connection-to-missing-room.json",
                                         "room-off-grid.json"};
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(LF_DATA_FIXTURES) + "/corpus")) {
    if (entry.path().extension() != ".json") continue;
    ++files;
    const std::string name = entry.path().filename().string();
    const LoadResult<Data> first = Data::Load(Read(entry.path()));
    EXPECT_EQ(first.ok(), !refused.count(name)) << name << ": " << first.error;
    if (!first.ok()) continue;
    const std::string text = first.value->Save();
    const LoadResult<Data> second = Data::Load(text);
    ASSERT_TRUE(second.ok()) << name << ": " << second.error;
    EXPECT_TRUE(Stored(*second.value) == Stored(*first.value)) << name;
    EXPECT_EQ(second.value->Save(), text) << name;
    EXPECT_TRUE(second.unknownKeys.empty()) << name;
    // A repair that placed the hero anew is made again until the floor scene places the hero; no
    // other repair survives a save.
    for (const std::string& repair : second.repairs) {
      EXPECT_NE(repair.find("first entry"), std::string::npos) << name << ": " << repair;
    }
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace lf
