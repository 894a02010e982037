/*
 * Drives the whole command-line tool by calling RunTool in process with string streams, and checks
 * exit codes and texts. The first fixture puts its own data folder in front of the arguments, so
 * the store and save commands of one test share a database and see each other's writes. The second
 * passes the shipped content folder instead, and checks that the generators repeat themselves for
 * a seed. One test also starts the built tool as a process of its own and compares its output with
 * the one made here.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "ToolCommands.h"
#include "core/data/Data.h"
#include "platform/json/Json.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

// GoogleTest makes a new fixture for each test, so each one starts with an empty data folder and
// no store.
class ToolTest : public ::testing::Test {
 protected:
  int Run(std::vector<std::string> arguments) {
    out_.str("");
    err_.str("");
    arguments.insert(arguments.begin(), {"--data-dir", dir_.path().string()});
    return RunTool(arguments, "lanternfall-tool", out_, err_);
  }
  std::string out() const { return out_.str(); }
  std::string err() const { return err_.str(); }

  test::TempDir dir_;
  std::ostringstream out_, err_;
};

TEST_F(ToolTest, StoreCommandsSetGetListAndDelete) {
  EXPECT_EQ(Run({"store", "keys"}), 1);  // no store yet: nothing is created by a read
  EXPECT_NE(err().find("No store at"), std::string::npos);
  EXPECT_EQ(Run({"store", "set", "localizator.language", "--int", "1"}), 0);
  // The SQL inside the value has to come back as plain text, and the list of keys further down
  // shows that the entries are still there.
  EXPECT_EQ(Run({"store", "set", "note", "--string", "hello; DROP TABLE entries"}), 0);
  EXPECT_EQ(Run({"store", "get", "localizator.language"}), 0);
  EXPECT_EQ(out(), "1\n");
  EXPECT_EQ(Run({"store", "get", "note"}), 0);
  EXPECT_EQ(out(), "hello; DROP TABLE entries\n");
  EXPECT_EQ(Run({"store", "keys"}), 0);
  EXPECT_EQ(out(), "localizator.language\nnote\n");
  EXPECT_EQ(Run({"store", "delete", "note"}), 0);
  // A key that isn't stored ends in 1, while a value that isn't a whole number and an unknown
  // subcommand are bad usage and end in 2.
  EXPECT_EQ(Run({"store", "get", "note"}), 1);
  EXPECT_EQ(Run({"store", "set", "x", "--int", "1.5"}), 2);
  EXPECT_EQ(Run({"store", "frobnicate"}), 2);
}

TEST_F(ToolTest, SaveShowPrintsTheDocumentAsTheGameWouldWriteIt) {
  Data data(3);
  Data::Hero hero;
  // The Cyrillic name, and below it the stats string with quotes of its own, must pass through
  // JSON escaping, the file and the store without a byte changing.
  hero.title = "Ада";
  hero.money = 120;
  hero.inventory.AddItem("sword.rusty", 0.25f, "{\"strength\":1,\"dexterity\":0,\"vitality\":0}", true);
  data.StartGame(hero, 0, 15);
  std::string document = data.Save();
  auto file = dir_.path() / "doc.json";
  // The stream is a temporary: it closes at the end of this statement, so the file is complete
  // before the tool reads it.
  std::ofstream(file) << document;
  ASSERT_EQ(Run({"store", "set", "game.resources.data", "--file", file.string()}), 0);
  ASSERT_EQ(Run({"save", "show"}), 0) << err();
  EXPECT_EQ(out(), document + "\n");
  ASSERT_EQ(Run({"save", "show", "--pretty"}), 0);
  EXPECT_NE(out().find("\n  \"dungeons\": ["), std::string::npos);
}

TEST_F(ToolTest, AHandWrittenDocumentComesBackWithTheSameKeysOrderAndValues) {
  auto fixture = std::filesystem::path(LANTERNFALL_TESTS_DIR) / "core/data/SaveDocument.json";
  ASSERT_EQ(Run({"store", "set", "game.resources.data", "--file", fixture.string()}), 0) << err();
  ASSERT_EQ(Run({"save", "show", "--pretty"}), 0) << err();
  std::ifstream in(fixture);
  std::stringstream written;
  written << in.rdbuf();
  // Both texts are parsed and dumped again before they are compared, so the fixture's own spacing
  // and line breaks don't count.
  auto expected = json::Parse(written.str());
  auto shown = json::Parse(out());
  ASSERT_TRUE(expected && shown);
  EXPECT_EQ(json::Dump(*shown), json::Dump(*expected));  // ordered: keys, order and values alike
}

TEST_F(ToolTest, UnreadableDocumentIsReportedAndLeftInTheStore) {
  Data data(3);
  data.StartGame(Data::Hero(), 0, 15);
  std::string document = data.Save();
  // Three ways to be unreadable: a real document cut off after a third, valid JSON with a string
  // where the list belongs, and bytes that are no JSON at all.
  for (std::string broken : {document.substr(0, document.size() / 3), std::string("{\"dungeons\": \"no\"}"),
                             std::string("\x01\x02garbage")}) {
    ASSERT_EQ(Run({"store", "set", "game.resources.data", "--string", broken}), 0);
    EXPECT_EQ(Run({"save", "show"}), 1);
    // The first line break must also be the last character. An empty text would pass here, since
    // both sides become npos; the check of the message's beginning below rules that out.
    EXPECT_EQ(err().find('\n'), err().size() - 1) << "one line: " << err();
    EXPECT_EQ(err().rfind("The stored game can't be read: ", 0), 0u) << err();
    ASSERT_EQ(Run({"store", "get", "game.resources.data"}), 0);
    EXPECT_EQ(out(), broken + "\n");
  }
}

TEST_F(ToolTest, ValidateAcceptsTheShippedContent) {
  out_.str("");
  err_.str("");
  // RunTool is called directly because Run would put the data folder in front. That is also why
  // the streams are emptied by hand above.
  EXPECT_EQ(RunTool({"--content", test::ContentDir().string(), "validate"}, "lanternfall-tool", out_, err_), 0)
      << err_.str();
}

TEST_F(ToolTest, ValidateNamesFileRecordAndField) {
  test::TempDir content;
  auto write = [&](const std::string& relative, const std::string& text) {
    auto path = content.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  };
  // The files are broken in different ways and a single run has to report them all, so validation
  // must go on after an error, even after a file that doesn't parse. Indexes in the messages count
  // from 0: "Nope" comes after Boot and the two patches, so it is components[3].
  write("scenes/Boot.json", R"({"objects": [{"name": "Boot", "components": [{"type": "Boot"},
      {"type": "DefaultSkinPatch", "id": "p"}, {"type": "DefaultSkinPatch", "id": "p"}, {"type": "Nope"}]}]})");
  write("templates/Broken.json", R"({"components": [{"type": "QualityConfigure", "targetFrameRate": "fast"}]})");
  // Two errors in one file: the first "yes" has one text where the second has two, and the tag
  // itself appears twice.
  write("localization/a.json", R"({"name": "a", "fields": [{"tag": "yes", "values": ["Yes"]},
      {"tag": "yes", "values": ["Yes", "Да"]}]})");
  write("heroes/Skins.json", R"({"skinColors": [], "hairColors": ["#zz0000"], "skinConfigs": []})");
  write("bad.json", R"({"a": )");
  EXPECT_EQ(RunTool({"--content", content.path().string(), "validate"}, "lanternfall-tool", out_, err_), 1);
  std::string errors = err_.str();
  for (const char* expected : {
           "scenes/Boot.json.objects[0].components[3].type: unknown component type \"Nope\"",
           "scenes/Boot.json: two migrations share the store key \"p\"",
           "templates/Broken.json.components[0].targetFrameRate: expected a number",
           "localization: a->yes: a text is missing for one of the languages",
           "localization: tag \"yes\" is defined more than once",
           "heroes/Skins.json.hairColors[0]: expected a colour",
           "heroes/Skins.json.skinConfigs: at least one body type is needed",
           "bad.json: [json.exception.parse_error",
       }) {
    // The message may stand anywhere in the errors, so their order is free and further errors
    // don't fail the test.
    EXPECT_NE(errors.find(expected), std::string::npos) << "missing: " << expected << "\nin:\n" << errors;
  }
}

}  // namespace
}  // namespace lf

namespace lf {
namespace {

class GeneratorToolTest : public ::testing::Test {
 protected:
  int Run(std::vector<std::string> arguments) {
    out_.str("");
    err_.str("");
    arguments.insert(arguments.begin(), {"--content", test::ContentDir().string()});
    return RunTool(arguments, "lanternfall-tool", out_, err_);
  }
  std::ostringstream out_, err_;
};

TEST_F(GeneratorToolTest, LayoutJsonIsOneDocumentPerSeedAndTheSameEveryTime) {
  ASSERT_EQ(Run({"layout", "--grid", "10", "--keys", "3", "--rooms", "15", "--seed", "4", "--count", "3", "--json"}), 0)
      << err_.str();
  std::string first = out_.str();
  std::istringstream lines(first);
  std::string line;
  int count = 0;
  // With --json a layout is one line, so three lines that parse by themselves stand for --count 3.
  while (std::getline(lines, line)) {
    auto json = json::Parse(line);
    ASSERT_TRUE(json) << line;
    EXPECT_TRUE((*json)["cells"].is_array());
    ++count;
  }
  EXPECT_EQ(count, 3);
  ASSERT_EQ(Run({"layout", "--grid", "10", "--keys", "3", "--rooms", "15", "--seed", "4", "--count", "3", "--json"}), 0);
  EXPECT_EQ(out_.str(), first);
  ASSERT_EQ(Run({"layout", "--grid", "10", "--keys", "3", "--rooms", "15", "--seed", "5", "--json"}), 0);
  // The first run printed three layouts and this one a single layout, so whole outputs would
  // differ anyway. Cutting after the first line break leaves one line against one line.
  EXPECT_NE(first.substr(0, first.find('\n') + 1), out_.str());  // seed 4's layout differs from seed 5's
}

TEST_F(GeneratorToolTest, FloorJsonIsTheStoredLevelRecord) {
  ASSERT_EQ(Run({"floor", "--level", "1", "--seed", "11", "--json"}), 0) << err_.str();
  auto level = json::Parse(out_.str());
  ASSERT_TRUE(level);
  ASSERT_TRUE((*level)["rooms"].is_array());
  const Json& room = (*level)["rooms"][0];
  std::vector<std::string> keys;
  // The JSON type keeps keys in the order of the text, so the comparison below fails for a moved
  // key as well as for a missing or renamed one.
  for (const auto& [key, value] : room.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "mask", "type", "visited", "cache", "coordinate", "connections"}));
}

TEST_F(GeneratorToolTest, BadRequestsAreRefusedWithAReason) {
  // This request lacks --keys and --rooms and ends in 2. The next has all its options but a grid
  // of 1000, and ends in 1.
  EXPECT_EQ(Run({"layout", "--grid", "10", "--seed", "1"}), 2);
  EXPECT_EQ(Run({"layout", "--grid", "1000", "--keys", "3", "--rooms", "5", "--seed", "1"}), 1);
  EXPECT_EQ(Run({"floor", "--level", "16", "--seed", "1"}), 2);
  EXPECT_EQ(Run({"layout", "--grid", "10", "--keys", "3", "--rooms", "5", "--special", "North"}), 2);
  EXPECT_NE(err_.str().find("--special expects Up, Right, Down or Left"), std::string::npos);
}

TEST_F(GeneratorToolTest, RoomBuildsARoomOfTheSeededFloorTheSameEveryTime) {
  ASSERT_EQ(Run({"room", "--level", "1", "--seed", "3", "--room", "all", "--json"}), 0) << err_.str();
  const std::string first = out_.str();
  const auto rooms = json::Parse(first);
  ASSERT_TRUE(rooms && rooms->is_array());
  ASSERT_EQ(Run({"floor", "--level", "1", "--seed", "3", "--json"}), 0);
  const auto floor = json::Parse(out_.str());
  ASSERT_TRUE(floor);
  ASSERT_EQ(rooms->size(), (*floor)["rooms"].size()) << "the floor `floor` prints for the seed, every room of it";
  bool creatures = false, boss = false;
  for (const Json& room : *rooms) {
    EXPECT_FALSE(room["template"].get<std::string>().empty());
    // The flags gather over all rooms: one room with creatures is enough, and a room without them
    // is no failure. For the boss, type and scenario have to match in the same room.
    creatures |= !room["creatures"].empty();
    boss |= room["type"] == "Boss" && room["scenario"] == "boss";
  }
  EXPECT_TRUE(creatures) << "a first visit meets the rooms' packs";
  EXPECT_TRUE(boss);
  // The same seed prints the same rooms: again in this process, and run after run of the tool.
  ASSERT_EQ(Run({"room", "--level", "1", "--seed", "3", "--room", "all", "--json"}), 0);
  EXPECT_EQ(out_.str(), first);
  // Starts the built tool through the shell and gathers what it prints. The pipe carries standard
  // output alone, so messages on the error stream don't mix in. If the pipe can't be opened the
  // result is an empty string, which the check after the first call turns into a failure.
  const auto runTool = [] {
    const std::string command = std::string(LANTERNFALL_TOOL) + " --content " + test::ContentDir().string() +
                                " room --level 1 --seed 3 --room all --json";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[4096];
      // fread may return less than a full buffer, so just the bytes read are appended; 0 ends the
      // loop, at the end of the output or on a read error.
      for (std::size_t read; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, read);
      pclose(pipe);
    }
    return output;
  };
  const std::string once = runTool();
  EXPECT_FALSE(once.empty());
  // A new process starts without the state this one has built up, so output that depends on
  // earlier runs would differ here or in the comparison with `first`.
  EXPECT_EQ(runTool(), once);
  EXPECT_EQ(once, first);
  ASSERT_EQ(Run({"room", "--level", "1", "--seed", "3", "--room", "1"}), 0);
  EXPECT_EQ(out_.str().rfind("room 1: ", 0), 0u) << out_.str();

  struct Case {
    std::vector<std::string> arguments;
    const char* inError;
  };
  // All of these end in 2, so the piece of message tells which check refused the request. Level 0,
  // for example, is a number but lies below 1, and room 999 is a number but no room of this floor.
  const Case cases[] = {
      {{"room", "--level", "1", "--seed", "3"}, "room needs --level N"},
      {{"room", "--level", "0", "--seed", "3", "--room", "1"}, "--level expects a whole number from 1 to 15"},
      {{"room", "--level", "1", "--seed", "3", "--room", "first"}, "--room expects a room id or all"},
      {{"room", "--level", "1", "--seed", "3", "--room", "999"}, "has rooms 0 to"},
      {{"room", "--level", "1", "--seed", "3", "--room", "1", "--png", "x"}, "unknown option --png"},
  };
  for (const Case& c : cases) {
    // Adds the expected message to any failure in this pass, which names the case that failed.
    SCOPED_TRACE(c.inError);
    EXPECT_EQ(Run(c.arguments), 2);
    EXPECT_NE(err_.str().find(c.inError), std::string::npos) << err_.str();
  }
}

}  // namespace
}  // namespace lf
