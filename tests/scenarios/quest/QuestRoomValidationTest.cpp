// The content checks of the quest rooms: the shipped rooms and floors pass, and a broken quest
// block is reported by file and field.
#include <gtest/gtest.h>

#include "level/roomtemplates/RoomTemplate.h"
#include "scenarios/quest/QuestRoomLayout.h"
#include "scenarios/quest/QuestRoomValidation.h"
#include "support/GameTestRuntime.h"

namespace lf::test {
namespace {

TEST(QuestRoomValidation, TheShippedQuestRoomsAndFloorsPass) {
  GameTestRuntime runtime;
  const auto isTemplate = [&](std::string_view name) { return runtime.resources().Exists("templates/" + std::string(name)); };
  const std::vector<std::string> errors = ValidateQuestRooms(runtime.resources(), isTemplate);
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// A 5 × 5 room with a quest block of the given legend and overlay rows.
std::vector<std::string> Check(const std::string& block) {
  // The block must be a complete JSON object; the brace added after it closes the room around it.
  const Json file = Json::parse(R"({"look": "caves", "role": "special", "type": "quest",
    "grid": ["##D##", "#...#", "#===#", "#..i#", "#####"], "quest": )" + block + "}");
  JsonErrors errors;
  const JsonReader reader(file, errors, "room.json");
  const RoomTemplate room = RoomTemplate::Read(reader, "Room");
  // Reading and checking write to the same error list, so errors found while reading come first.
  // When no layout can be read, the reader's own errors are all that is returned.
  if (auto layout = QuestRoomLayout::Read(reader, room)) layout->Check("room.json.quest", errors);
  std::vector<std::string> lines;
  for (const JsonError& error : errors.all()) lines.push_back(error.ToString());
  return lines;
}

TEST(QuestRoomValidation, BrokenBlocksAreReportedByField) {
  // This is a fragment without enclosing braces: a case puts it after its grid and closes the
  // block itself. The last two cases write their own legend because the fault lies there.
  const std::string legend = R"("legend": {"1": {"mechanism": "lever", "template": "QuestLever"},
    "a": {"mechanism": "platform", "template": "QuestPlatform", "lever": "1"}})";
  struct Case {
    std::string block;
    std::string error;
  };
  // The first case is the valid block, marked by an empty error. The others depart from it in one
  // place each, so the reported field can be traced to that change.
  const Case cases[] = {
      {R"({"kind": "caves", "grid": ["##D##", "#1..#", "#=a=#", "#..i#", "#####"], )" + legend + "}", ""},
      {R"({"kind": "cave", "grid": ["##D##", "#1..#", "#=a=#", "#..i#", "#####"], )" + legend + "}",
       "room.json.quest.kind: expected"},
      {R"({"kind": "caves", "grid": ["##D##", "#1..#", "#=a=#", "#..i#"], )" + legend + "}",
       "room.json.quest.grid: has 4 rows, the room has 5"},
      {R"({"kind": "caves", "grid": ["##D##", "#1.z#", "#=a=#", "#..i#", "#####"], )" + legend + "}",
       "room.json.quest.grid[1] column 3: 'z' is neither"},
      {R"({"kind": "caves", "grid": ["##D##", "#1..#", "#=a=#", "#..i#", "##a##"], )" + legend + "}",
       "room.json.quest.grid[4] column 2: 'a' stands on a wall"},
      {R"({"kind": "caves", "grid": ["##D##", "#...#", "#=a=#", "#..i#", "#####"], )" + legend + "}",
       "room.json.quest.legend.1: is not placed"},
      {R"({"kind": "caves", "grid": ["##D##", "#1..#", "#=a=#", "#..i#", "#####"], "legend": {
          "1": {"mechanism": "lever", "template": "QuestLever"}, "a": {"mechanism": "platform"}}})",
       "room.json.quest.legend.a.template: a platform needs its template"},
      {R"({"kind": "caves", "grid": ["##D##", "#1..#", "#=a=#", "#..i#", "#####"], "legend": {
          "1": {"mechanism": "lever", "template": "QuestLever"}, "a": {"mechanism": "platform", "template": "QuestPlatform", "lever": "2"}}})",
       "room.json.quest.legend.a.lever: '2' is no lever"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.block);
    const std::vector<std::string> errors = Check(c.block);
    if (c.error.empty()) {
      EXPECT_TRUE(errors.empty()) << errors.front();
    } else {
      ASSERT_FALSE(errors.empty());
      // rfind with position 0 can match only at the start, so this is a prefix test: the path and
      // the opening words must agree, while the rest of the message may change freely. Only the
      // first error is compared, so a fault that raises a further error afterwards still passes.
      EXPECT_EQ(errors.front().rfind(c.error, 0), 0u) << errors.front();
    }
  }
}

}  // namespace
}  // namespace lf::test
