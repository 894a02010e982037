// The game's options and the scenes' own: unknown options and values that are not whole are
// refused with a reason; the scene options reach the chosen scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/scene/Runtime.h"

namespace lf {
namespace {

// The parser keeps the game's own options in fields and passes the scene's options on in extra, a
// flat list of names and values.
TEST(CommandLine, SceneOptionsReachTheSceneThatReadsThem) {
  std::string error;
  // --level stands before --scene on purpose: whether a scene knows an option can only be judged
  // once the whole line is read.
  auto line = CommandLine::Parse({"--level", "3", "--scene", "LevelPreview", "--frames", "60", "--offscreen"}, error);
  ASSERT_TRUE(line.has_value()) << error;
  EXPECT_EQ(line->scene, "LevelPreview");
  EXPECT_EQ(line->extra, (std::vector<std::string>{"--level", "3"}));
  EXPECT_TRUE(line->offscreen);
  EXPECT_EQ(line->frames, 60);
  EXPECT_FALSE(line->dpi.has_value()) << "the display's own density unless asked";

  // A phone's screen looked at on a desktop.
  line = CommandLine::Parse({"--window", "2400x1080", "--dpi", "400"}, error);
  ASSERT_TRUE(line.has_value()) << error;
  EXPECT_EQ(line->dpi, 400.0f);

  line = CommandLine::Parse({"--scene", "RoomPreview", "--room", "CavesRoom01"}, error);
  ASSERT_TRUE(line.has_value()) << error;
  EXPECT_EQ(line->extra, (std::vector<std::string>{"--room", "CavesRoom01"}));

  // A flag takes no value: what follows it is read as an option of its own.
  line = CommandLine::Parse({"--scene", "Sandbox", "--empty", "--frames", "10"}, error);
  ASSERT_TRUE(line.has_value()) << error;
  // A flag still takes two entries, which keeps extra in steps of name and value.
  EXPECT_EQ(line->extra, (std::vector<std::string>{"--empty", ""}));
  EXPECT_EQ(line->frames, 10);
  // The same flag is refused for Arena, so options are checked against the chosen scene and not
  // against one common list.
  EXPECT_FALSE(CommandLine::Parse({"--scene", "Arena", "--empty"}, error).has_value());

  // A repeatable option keeps every value in order.
  line = CommandLine::Parse({"--scene", "Arena", "--creature", "CaveBat", "--hero-level", "4", "--creature", "Goblin"}, error);
  ASSERT_TRUE(line.has_value()) << error;
  Runtime::AppSettings settings;
  settings.sceneOptions = line->extra;
  EXPECT_EQ(settings.SceneOptions("--creature"), (std::vector<std::string>{"CaveBat", "Goblin"}));
  EXPECT_EQ(settings.SceneOption("--hero-level"), "4");
}

// Each row pairs a command line with a piece of the reason expected. Only that piece is searched
// for, so the rest of the message may change freely.
TEST(CommandLine, UnknownOptionsAndPartlyReadValuesAreRefused) {
  struct Case {
    std::vector<std::string> arguments;
    const char* inError;
  };
  // 0 and 16 lie just outside the range 1 to 15, and 31 just above 30. Values such as "3abc",
  // "2.9" and "60x" begin with a readable number, so a reader that stops at the first odd
  // character would wrongly accept 3, 2 or 60. With no --scene the options are judged against
  // Boot.
  const Case cases[] = {
      {{"--fram", "60"}, "unknown option --fram"},
      {{"--scene", "LevelPreview", "--fram", "60"}, "unknown option --fram"},
      {{"-x"}, "unknown option -x"},
      {{"--level", "3"}, "the scene Boot has no option --level"},
      {{"--scene", "RoomPreview", "--level", "3"}, "the scene RoomPreview has no option --level"},
      {{"--scene", "LevelPreview", "--level", "3abc"}, "--level expects a whole number from 1 to 15, not \"3abc\""},
      {{"--scene", "LevelPreview", "--level", "2.9"}, "not \"2.9\""},
      {{"--scene", "LevelPreview", "--level", "0"}, "not \"0\""},
      {{"--scene", "LevelPreview", "--level", "16"}, "not \"16\""},
      {{"--scene", "LevelPreview", "--level"}, "--level needs a value"},
      {{"--scene", "RoomPreview", "--room", "--frames"}, "--room expects a name"},
      {{"--scene", "Arena", "--hero-level", "31"}, "--hero-level expects a whole number from 1 to 30"},
      {{"--scene", "LevelPreview", "--creature", "CaveBat"}, "the scene LevelPreview has no option --creature"},
      {{"--frames", "60x"}, "--frames expects a non-negative integer"},
      {{"--seed", "1.5"}, "--seed expects a non-negative integer"},
      {{"--render-scale", "0.5x"}, "--render-scale expects auto or a number"},
      {{"--dpi", "20"}, "--dpi expects pixels per inch from 50 to 1000"},
      {{"--dpi", "400ppi"}, "not \"400ppi\""},
      {{"--window", "1280x720p"}, "--window expects WIDTHxHEIGHT"},
      {{"--headless", "--offscreen"}, "choose one"},
      {{"stray"}, "unexpected argument \"stray\""},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& argument : c.arguments) joined += argument + " ";
    SCOPED_TRACE(joined);
    // Fresh for each row, so a message left by an earlier row can't satisfy this one.
    std::string error;
    EXPECT_FALSE(CommandLine::Parse(c.arguments, error).has_value());
    EXPECT_NE(error.find(c.inError), std::string::npos) << error;
  }
}

TEST(CommandLine, TheUsageNamesEverySceneOption) {
  const std::string usage = CommandLine::Usage();
  // The list comes from the parser itself, so an option added there but left out of the usage
  // fails here. Only the presence of each name is checked, not that scene and option stand
  // together.
  for (const SceneOption& option : CommandLine::SceneOptions()) {
    EXPECT_NE(usage.find(std::string(option.scene)), std::string::npos) << option.scene;
    EXPECT_NE(usage.find(std::string(option.name)), std::string::npos) << option.name;
  }
}

TEST(CommandLine, ScreenNamesTheScreenToOpen) {
  for (const char* screen : {"inventory", "stats", "map", "trade", "repair"}) {
    std::string error;
    const std::optional<CommandLine> line = CommandLine::Parse({"--screen", screen}, error);
    ASSERT_TRUE(line.has_value()) << error;
    // Compared as an optional, so a missing value fails the check instead of being dereferenced.
    EXPECT_EQ(line->screen, std::optional<std::string>(screen));
  }
  std::string error;
  EXPECT_FALSE(CommandLine::Parse({"--screen", "shop"}, error).has_value());
  EXPECT_NE(error.find("--screen"), std::string::npos) << error;
  // An empty command line has to parse, as the result is dereferenced at once; the screen then
  // stays unset.
  EXPECT_FALSE(CommandLine::Parse({}, error)->screen.has_value());
}

}  // namespace
}  // namespace lf
