// Whole scripted games on the headless runtime: the player walks from the town's square through the
// first floor and down, and a recorded run replays to the same save document.
#include <gtest/gtest.h>

#include "autoplay/AutoPlaySession.h"
#include "core/save/GameResources.h"
#include "platform/log/Log.h"
#include "platform/store/MemoryStore.h"
#include "support/GameTestRuntime.h"

namespace lf {
namespace {

constexpr std::uint64_t TWO_FLOORS_SEED = 4;

struct ScriptedRun {
  AutoPlayReport report;
  std::optional<InputRecording> recording;
  std::string save;
  int code = 0;
};

// A run in the "Town" scene of a fresh game, as `lanternfall --autoplay` plays it, for at most
// `maxFrames` frames; the app's quit (which saves) ends it.
ScriptedRun Play(AutoPlaySessionOptions options, long maxFrames) {
  MemoryStore store;
  std::string error;
  std::unique_ptr<AutoPlaySession> session = AutoPlaySession::Prepare(options, error);
  EXPECT_TRUE(session) << error;
  ScriptedRun run;
  if (!session) return run;
  test::GameTestRuntime game({.seed = session->seed(), .store = &store});
  session->Attach(game.runtime(), game.input());
  EXPECT_TRUE(game.runtime().LoadSceneNow("Town"));
  for (long frame = 0; frame < maxFrames && !game.runtime().fatalError(); ++frame) {
    if (session->BeforeFrame(frame)) break;
    game.Run(1);
  }
  if (game.runtime().fatalError()) session->Abort(*game.runtime().fatalError());
  game.runtime().onApplicationQuit.Raise(game.runtime());
  run.save = store.GetString(GameResources::DATA_KEY);
  run.code = session->End(run.save);
  if (session->player()) run.report = session->player()->report();
  run.recording = session->recording();
  return run;
}

TEST(AutoPlayGame, TheScriptedPlayerWalksFromTheTownThroughTheFirstFloorAndDown) {
  LogCapture log;
  AutoPlaySessionOptions options{.autoplay = true};
  options.play.seed = 5;
  options.play.untilFloor = 1;
  const ScriptedRun run = Play(options, 60L * 60 * 30);
  EXPECT_EQ(run.report.outcome, AutoPlayOutcome::Completed) << run.report.detail;
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.report.deepestFloor, 2);
  ASSERT_EQ(run.report.floors.size(), 2u);
  EXPECT_EQ(run.report.floors[0].floor, 1);
  EXPECT_GT(run.report.floors[0].playSeconds, 0.0f);
  EXPECT_GT(run.report.rooms, 1);
  EXPECT_GT(run.report.kills, 0);
  for (const auto& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

// The check both builds run (the sanitizer build too, so kept short): the first two floors of a
// fixed seed, from the town's square down to the third floor, without a death, an error or a fault.
TEST(AutoPlayGame, TheScriptedPlayerPlaysTheFirstTwoFloorsOfAFixedSeed) {
  LogCapture log;
  AutoPlaySessionOptions options{.autoplay = true};
  options.play.seed = TWO_FLOORS_SEED;
  options.play.untilFloor = 2;
  const ScriptedRun run = Play(options, 60L * 60 * 60);
  EXPECT_EQ(run.report.outcome, AutoPlayOutcome::Completed) << run.report.detail << "\n" << run.report.Summary();
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.report.deepestFloor, 3);
  EXPECT_EQ(run.report.deaths, 0) << run.report.Summary();
  for (const auto& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST(AutoPlayGame, ARecordedRunReplaysToTheSameSaveDocument) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "lanternfall-autoplay-record.json";
  AutoPlaySessionOptions options{.autoplay = true, .record = path};
  options.play.seed = 3;
  const ScriptedRun recorded = Play(options, 60L * 60 * 2);  // two minutes of play, stopped from outside
  std::string error;
  const std::optional<InputRecording> file = InputRecording::Read(path, error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(file->seed, 3u);
  EXPECT_EQ(file->frames, 60L * 60 * 2);
  EXPECT_FALSE(file->steps.empty());
  ASSERT_FALSE(recorded.save.empty());
  EXPECT_EQ(file->save, recorded.save);

  const ScriptedRun replayed = Play({.replay = path}, 60L * 60 * 3);
  std::filesystem::remove(path);
  EXPECT_EQ(replayed.code, 0) << "the replay ends with the recorded document";
  EXPECT_EQ(replayed.save, recorded.save);
}

}  // namespace
}  // namespace lf
