// The scripted player's switches on the game's command line.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace lf {
namespace {

// Lets tests that expect success leave out the error string. When a pointer is given it is written
// on success too, so it never keeps an older text.
std::optional<CommandLine> Parse(std::vector<std::string> arguments, std::string* errorOut = nullptr) {
  std::string error;
  std::optional<CommandLine> line = CommandLine::Parse(arguments, error);
  if (errorOut) *errorOut = error;
  return line;
}

TEST(AutoPlayCommandLine, TheSwitchesAreReadAndTheRunStartsInTheTown) {
  const auto line = Parse({"--autoplay", "--seed", "4", "--until", "3", "--report", "r.json", "--record", "g.json",
                           "--softlock", "90", "--time-limit", "600", "--headless"});
  ASSERT_TRUE(line);
  EXPECT_TRUE(line->autoplay);
  EXPECT_EQ(line->autoplayUntil, 3);
  EXPECT_EQ(line->autoplayReport, std::filesystem::path("r.json"));
  EXPECT_EQ(line->record, std::filesystem::path("g.json"));
  EXPECT_FLOAT_EQ(*line->softlockSeconds, 90.0f);
  EXPECT_FLOAT_EQ(*line->timeLimitSeconds, 600.0f);
  // No --scene was given: --autoplay alone moves the start to the town, as --replay does below.
  EXPECT_EQ(line->scene, "Town");
  const auto end = Parse({"--autoplay", "--until", "end"});
  ASSERT_TRUE(end);
  // The word "end" is stored as 0, meaning no floor number, while a typed 0 is refused in the next
  // test.
  EXPECT_EQ(end->autoplayUntil, 0);
  const auto replay = Parse({"--replay", "g.json"});
  ASSERT_TRUE(replay);
  EXPECT_EQ(replay->scene, "Town");
  const auto elsewhere = Parse({"--autoplay", "--scene", "Level"});
  ASSERT_TRUE(elsewhere);
  EXPECT_EQ(elsewhere->scene, "Level") << "a scene asked for is kept";
  // Boot is also the scene used when none is named, so the parser must tell a scene asked for from
  // the default, or this run would be sent to the town.
  const auto menu = Parse({"--autoplay", "--scene", "Boot"});
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->scene, "Boot") << "through the main menu";
  const auto timeline = Parse({"--timeline", "content/timelines/TownTrailer.json", "--frames", "10"});
  ASSERT_TRUE(timeline);
  EXPECT_EQ(timeline->timeline, std::filesystem::path("content/timelines/TownTrailer.json"));
}

TEST(AutoPlayCommandLine, BadValuesAndLoneSwitchesAreRefused) {
  // 0 and 16 fall just outside the accepted floors. The lone switches carry good values, so it is
  // the missing --autoplay that refuses them.
  const std::vector<std::pair<std::vector<std::string>, const char*>> cases = {
      {{"--autoplay", "--until", "0"}, "--until"},
      {{"--autoplay", "--until", "16"}, "--until"},
      {{"--autoplay", "--until", "deep"}, "--until"},
      {{"--autoplay", "--softlock", "0.5"}, "--softlock"},
      {{"--autoplay", "--time-limit", "soon"}, "--time-limit"},
      {{"--until", "2"}, "need --autoplay"},
      {{"--report", "r.json"}, "need --autoplay"},
      {{"--record", "g.json"}, "need --autoplay"},
      {{"--autoplay", "--replay", "g.json"}, "--replay"},
      {{"--autoplay", "--report"}, "needs a value"},
  };
  for (const auto& [arguments, expected] : cases) {
    // Labels the row by its last argument only; two rows end in "g.json", so the printed error
    // helps to tell them apart.
    SCOPED_TRACE(arguments.back());
    std::string error;
    EXPECT_FALSE(Parse(arguments, &error));
    EXPECT_NE(error.find(expected), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace lf
