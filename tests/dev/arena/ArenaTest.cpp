// The Arena scene from the shipped content on the headless back ends, as `--headless` runs it.
#include <gtest/gtest.h>

#include <algorithm>

#include "dev/arena/ArenaController.h"
#include "dev/arena/ArenaMechanisms.h"
#include "dev/arena/ArenaUnitController.h"
#include "dev/arena/CreatureArena.h"
#include "creatures/controller/CreatureController.h"
#include "hero/controller/HeroController.h"
#include "level/mechanisms/QuestRoomGateway.h"
#include "level/mechanisms/QuestRoomLever.h"
#include "level/rooms/Room.h"
#include "platform/log/Log.h"
#include "support/GameTestRuntime.h"

namespace lf {
namespace {

// Plays the Arena scene in steps of 1/60 second and judges it by the counters, log lines and drawn
// frames it leaves behind. A test that wants something other than the plain fight writes
// sceneOptions before LoadSceneNow, then steps the runtime, because the fight is set up during the
// first frames and not by the load. From there the path runs from the ArenaController to its
// CreatureArena, and on to the room and the creatures in it.
class ArenaTest : public ::testing::Test {
 protected:
  ArenaController* controller() { return runtime_->FindComponent<ArenaController>(); }

  // Members are initialised in the order they are declared, so game_ has to stay first: the four
  // below are taken from it.
  test::GameTestRuntime game_{test::GameTestRuntime::Options{11, nullptr, {}}};
  Runtime* runtime_ = &game_.runtime();
  RenderScene* render_ = &game_.render();
  NullRenderer& renderer_ = game_.renderer();
  InputState& input_ = game_.input();
};

TEST_F(ArenaTest, SixHundredFramesOfFightingWithDeathsHitsAndZones) {
  // Capturing starts before the load, so a complaint made while the scene is being read fails the
  // test too.
  LogCapture log;
  ASSERT_TRUE(runtime_->LoadSceneNow("Arena"));
  // The peak over the run is kept because floating numbers come and go, and the last frame alone
  // may show none.
  std::size_t mostTexts = 0;
  // 600 steps of 1/60 second make ten seconds of fighting, the time the counts below are set for.
  for (int i = 0; i < 600; ++i) {
    runtime_->Frame(1.0f / 60.0f);
    render_->Render({1280, 720});
    mostTexts = std::max(mostTexts, renderer_.lastFrame().texts.size());
    input_.NextFrame();
  }
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  ArenaController* arena = controller();
  ASSERT_NE(arena, nullptr);
  EXPECT_GT(arena->hits(), 20);
  EXPECT_GT(arena->deaths(), 0);
  EXPECT_GT(arena->zonesOpened(), 1);
  EXPECT_GT(mostTexts, 2u);  // floating numbers besides the two title lines
  EXPECT_GT(renderer_.lastFrame().meshes.size(), 100u);
}

// `--creature all`: the hero, driven by the arena's fighter, against creatures of the three looks,
// who strike back; the fallen are let in again and a fallen hero gets up as a new one.
TEST_F(ArenaTest, TheHeroFightsCreaturesOfEveryLook) {
  LogCapture log;
  // The options have to be in place before the load; level 8 is read back from the fight below.
  runtime_->settings().sceneOptions = {"--creature", "all", "--hero-level", "8"};
  ASSERT_TRUE(runtime_->LoadSceneNow("Arena"));
  for (int i = 0; i < 2; ++i) runtime_->Frame(1.0f / 60.0f);  // the driver starts the fight, which sets up
  ArenaController* arena = controller();
  ASSERT_NE(arena, nullptr);
  CreatureArena* fight = arena->creatureFight();
  ASSERT_NE(fight, nullptr);
  ASSERT_NE(fight->room(), nullptr);
  ASSERT_NE(fight->hero(), nullptr);
  EXPECT_EQ(fight->level(), 8);

  std::vector<std::string> looks;
  for (UnitController* unit : fight->room()->GetCreatures()) {
    auto* creature = dynamic_cast<CreatureController*>(unit);
    ASSERT_NE(creature, nullptr);
    // Each look is added once, so the size of the list is the number of different looks in the
    // room.
    if (std::find(looks.begin(), looks.end(), creature->config().look) == looks.end()) looks.push_back(creature->config().look);
  }
  // The expected number is read from the arena component, so a change of creatureCount in the
  // scene needs no change here.
  EXPECT_EQ(fight->room()->creatureCount(), static_cast<std::size_t>(arena->creatureCount));
  EXPECT_EQ(looks.size(), 3u) << "the first creatures let in come from every look";

  bool heroHurt = false;
  // 60 * 40 = 2400 steps, or forty seconds, enough for several kills and for replacements to come
  // in.
  for (int i = 0; i < 60 * 40; ++i) {
    runtime_->Frame(1.0f / 60.0f);
    // The hero is asked for in every step because a fallen one is replaced and there may be none
    // for a while. The flag stays set once raised, since a later hero can be whole again.
    if (HeroController* hero = fight->hero(); hero && hero->healthRate() < 1.0f) heroHurt = true;
    input_.NextFrame();
  }
  EXPECT_GT(fight->kills(), 2);
  EXPECT_TRUE(heroHurt) << "the creatures strike back";
  // More arrivals than places means that at least one creature came in after the first filling of
  // the room.
  EXPECT_GT(fight->spawned(), arena->creatureCount);
  // Only errors fail this test; the plain fight above allows no line at all.
  for (const LogCapture::Line& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

// Repeating --creature gives a mix of creatures. The room must hold exactly one RatKing and still
// be filled to creatureCount, so any other places go to creatures of another kind.
TEST_F(ArenaTest, BossesComeOneAtATime) {
  runtime_->settings().sceneOptions = {"--creature", "RatKing", "--creature", "CaveRat"};
  ASSERT_TRUE(runtime_->LoadSceneNow("Arena"));
  for (int i = 0; i < 2; ++i) runtime_->Frame(1.0f / 60.0f);
  CreatureArena* fight = controller()->creatureFight();
  ASSERT_NE(fight, nullptr);
  ASSERT_NE(fight->room(), nullptr);
  int bosses = 0;
  // The node's name is the creature's id with "Creature" in front, which is how the boss is told
  // from the rest.
  for (UnitController* unit : fight->room()->GetCreatures()) bosses += unit->node().name() == "CreatureRatKing" ? 1 : 0;
  EXPECT_EQ(bosses, 1);
  EXPECT_EQ(fight->room()->creatureCount(), static_cast<std::size_t>(controller()->creatureCount));
}

// A wrong id does not fail the load: the scene opens and the fight object exists, but it lets
// nobody in and logs both the unknown name and the empty choice.
TEST_F(ArenaTest, AnUnknownCreatureIsReportedAndNothingComes) {
  LogCapture log;
  runtime_->settings().sceneOptions = {"--creature", "NoSuchBeast"};
  ASSERT_TRUE(runtime_->LoadSceneNow("Arena"));
  for (int i = 0; i < 30; ++i) runtime_->Frame(1.0f / 60.0f);
  CreatureArena* fight = controller()->creatureFight();
  ASSERT_NE(fight, nullptr);
  EXPECT_EQ(fight->spawned(), 0);
  EXPECT_TRUE(log.Contains("Arena: no creature \"NoSuchBeast\" in the enemy catalogue"));
  EXPECT_TRUE(log.Contains("Arena: no creature to let in"));
}

// `--creature dragon --action Flight`: the id in any case, and the dragon does nothing but fly up
// and shoot, again whenever its flight has cooled down.
TEST_F(ArenaTest, ACreatureStartsStraightInTheNamedAction) {
  runtime_->settings().sceneOptions = {"--creature", "dragon", "--action", "Flight"};
  ASSERT_TRUE(runtime_->LoadSceneNow("Arena"));
  runtime_->Frame(1.0f / 60.0f);
  CreatureArena* fight = controller()->creatureFight();
  ASSERT_NE(fight, nullptr);
  bool flew = false;
  // The loop ends at the first sight of flight and gives up after 60 steps, one second.
  for (int i = 0; i < 60 && !flew; ++i) {
    runtime_->Frame(1.0f / 60.0f);
    // The room may not be there yet, so an empty list stands in for it, and the check below tests
    // for empty before it calls front().
    const std::vector<UnitController*> creatures = fight->room() ? fight->room()->GetCreatures() : std::vector<UnitController*>{};
    // Not being targetable is taken as the sign of flight.
    flew = !creatures.empty() && creatures.front()->node().name() == "CreatureDragon" && !creatures.front()->targetable();
  }
  EXPECT_TRUE(flew) << "airborne, out of reach, from its first frames";
}

// A wrong action is milder than a wrong creature: it is logged under the creature's node name, and
// the creature is let in all the same.
TEST_F(ArenaTest, AnUnknownActionIsReportedAndTheCreatureFightsAsUsual) {
  LogCapture log;
  runtime_->settings().sceneOptions = {"--creature", "Goblin", "--action", "NoSuchTrick"};
  ASSERT_TRUE(runtime_->LoadSceneNow("Arena"));
  for (int i = 0; i < 30; ++i) runtime_->Frame(1.0f / 60.0f);
  EXPECT_TRUE(log.Contains("Arena: CreatureGoblin has no action \"NoSuchTrick\""));
  CreatureArena* fight = controller()->creatureFight();
  ASSERT_NE(fight, nullptr);
  EXPECT_GT(fight->spawned(), 0);
}

// `--mechanism all`: the quest room mechanisms set out instead of the fighters and worked in turn.
TEST_F(ArenaTest, TheMechanismsAreSetOutAndWorkedInTurn) {
  LogCapture log;
  runtime_->settings().sceneOptions = {"--mechanism", "all"};
  ASSERT_TRUE(runtime_->LoadSceneNow("Arena"));
  int mostSteps = 0;
  // Counts the steps in which a lever was found turned on, not the number of levers.
  int leversOn = 0;
  for (int i = 0; i < 600; ++i) {
    runtime_->Frame(1.0f / 60.0f);
    // The gateway opens and closes during the run, so its widest state is remembered instead of
    // the one it ends in.
    if (auto* gateway = runtime_->FindComponent<QuestRoomGateway>()) mostSteps = std::max(mostSteps, gateway->openSteps());
    if (auto* lever = runtime_->FindComponent<QuestRoomLever>(); lever && lever->isTurnedOn()) ++leversOn;
  }
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  auto* mechanisms = runtime_->FindComponent<ArenaMechanisms>();
  ASSERT_NE(mechanisms, nullptr);
  EXPECT_EQ(mechanisms->placed().size(), 10u);
  EXPECT_GE(mechanisms->cycles(), 4);
  EXPECT_EQ(mostSteps, 3) << "the gateway stood wide open";
  EXPECT_GT(leversOn, 0);
  EXPECT_TRUE(controller()->units().empty()) << "no fighters";

  // The second load replaces the scene in the same runtime while the log is still being captured.
  // It writes a line on purpose, so the check for an empty log has to stay above it.
  runtime_->settings().sceneOptions = {"--mechanism", "NoSuchThing"};
  ASSERT_TRUE(runtime_->LoadSceneNow("Arena"));
  for (int i = 0; i < 3; ++i) runtime_->Frame(1.0f / 60.0f);
  EXPECT_TRUE(log.Contains("Arena: no mechanism \"NoSuchThing\""));
}

}  // namespace
}  // namespace lf
