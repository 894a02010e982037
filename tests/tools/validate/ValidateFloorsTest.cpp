// `validate` on a copy of the shipped content with one floor broken: a scenario entry of an
// unknown kind and too few key rooms for the floor's roles are found, with file and field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ContentValidator.h"
#include "platform/json/Json.h"
#include "platform/resources/Resources.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

TEST(ValidateFloors, AnUnknownScenarioKindAndTooFewKeyRoomsAreFound) {
  test::TempDir content;
  // The whole content folder is copied, so the test can break a file while the shipped one stays
  // as it is for the other tests.
  std::filesystem::copy(test::ContentDir(), content.path(), std::filesystem::copy_options::recursive);
  const std::filesystem::path floor = content.path() / "Levels" / "Level3.json";
  std::stringstream text;
  // The input stream is a temporary and closes with this statement, so the file is free to be
  // written again below.
  text << std::ifstream(floor).rdbuf();
  auto document = json::Parse(text.str());
  ASSERT_TRUE(document.has_value());
  (*document)["scenarios"][1]["kind"] = "wavez";
  (*document)["mazeConfig"]["keyRooms"] = 2;
  // Written before Resources is made, so the validator meets the broken floor however early the
  // files are read.
  std::ofstream(floor) << document->dump(2);

  Resources resources(content.path());
  const ValidationReport report = ValidateContent(resources);
  std::string errors;
  for (const std::string& error : report.errors) errors += error + "\n";
  for (const char* expected : {
           "Levels/Level3.json.scenarios[1].kind: no scenario kind \"wavez\"",
           "Levels/Level3.json.mazeConfig.keyRooms: this floor needs at least 3 key rooms",
       }) {
    EXPECT_NE(errors.find(expected), std::string::npos) << "missing: " << expected << "\nin:\n" << errors;
  }
  // Level2 was not edited, so an error under its name would mean the wrong file is blamed.
  EXPECT_EQ(errors.find("Levels/Level2.json"), std::string::npos) << errors;
}

TEST(ValidateFloors, ABossRoomWithoutItsBossSpotIsFound) {
  test::TempDir content;
  std::filesystem::copy(test::ContentDir(), content.path(), std::filesystem::copy_options::recursive);
  const std::filesystem::path room = content.path() / "rooms" / "caves" / "CavesBossU.json";
  std::stringstream text;
  text << std::ifstream(room).rdbuf();
  auto document = json::Parse(text.str());
  ASSERT_TRUE(document.has_value());
  // The boss spot's tile becomes plain floor.
  for (Json& row : (*document)["grid"]) {
    // The row is copied out, changed tile for tile and stored back. Its length stays the same, so
    // the grid keeps its shape and the missing spot is the one thing changed.
    std::string line = row.get<std::string>();
    for (char& tile : line) {
      if (tile == 'b') tile = '.';
    }
    row = line;
  }
  std::ofstream(room) << document->dump(2);

  Resources resources(content.path());
  std::string errors;
  for (const std::string& error : ValidateContent(resources).errors) errors += error + "\n";
  EXPECT_NE(errors.find("CavesBossU: a boss room needs a boss spot"), std::string::npos) << errors;
  // CavesBossR was left as shipped, so its name must not turn up among the errors.
  EXPECT_EQ(errors.find("CavesBossR"), std::string::npos) << errors;
}

}  // namespace
}  // namespace lf
