// The temple quest: lever positions pick a stage shifted so that the room never starts solved, the
// levers come back after every stage change (even one that moves no block), stage lists that make
// no puzzle end the set-up, and the townsperson's talk ends the quest however it was closed.
#include <gtest/gtest.h>

#include <algorithm>

#include "dialogs/DialogController.h"
#include "hero/controller/HeroController.h"
#include "level/mechanisms/QuestRoomBlock.h"
#include "level/mechanisms/QuestRoomTrap.h"
#include "npcs/CitizenController.h"
#include "quests/DungeonQuest.h"
#include "scenarios/quest/QuestRoomFixture.h"
#include "scenarios/quest/QuestRoomLayout.h"
#include "scenarios/quest/TempleQuestController.h"
#include "scenarios/quest/TempleQuestScenario.h"

namespace lf::test {
namespace {

constexpr const char* TEMPLE = R"({"kind": "templeQuest", "normalClip": "ThemeTempleCalm", "npc": "CitizenSeeker"})";

// One lever and one block: both stages raise the block, so pulling the lever moves nothing.
std::string StillRoom(const std::string& stages, int correct) {
  // One lever has two positions and so reaches two stages; the stage list and the correct index
  // are left to the caller, who can also pass combinations that do not fit.
  return R"({"look": "temple", "role": "special", "type": "quest",
    "grid": ["###D###", "#.....#", "#.....#", "#..n..#", "#######"],
    "quest": {"kind": "temple", "grid": ["###D###", "#1....#", "#..A..#", "#..n..#", "#######"],
      "legend": {"1": {"mechanism": "lever", "template": "QuestLever"}, "A": {"mechanism": "block", "template": "QuestBlock"}},
      "stages": )" + stages + R"(, "correctStage": )" + std::to_string(correct) + "}}";
}

class TempleQuestTest : public QuestRoomTest {
 protected:
  explicit TempleQuestTest(std::uint64_t seed = 7) : QuestRoomTest(seed) {}
  // The cast is dereferenced unchecked, so this and controller() may be used only after a temple
  // room has been entered. The scenario is looked up on each call and so follows the room of the
  // current visit.
  TempleQuestScenario& temple() { return *dynamic_cast<TempleQuestScenario*>(scenario()); }
  TempleQuestController& controller() { return *temple().controller(); }
  bool AnyLeverUsable() {
    for (const auto& lever : controller().levers) {
      if (lever.Get()->interactable()) return true;
    }
    return false;
  }
  int ArmedTraps() {
    int count = 0;
    for (const auto& trap : controller().traps) count += !trap.Get()->disabled();
    return count;
  }
  // Pulls a lever and waits for the stage's blocks; the levers are back once they have.
  void PullAndWait(int index) {
    // A failed ASSERT leaves only this helper, not the calling test, which goes on with its next
    // line.
    ASSERT_TRUE(Pull(*controller().levers[static_cast<std::size_t>(index)].Get()));
    EXPECT_FALSE(AnyLeverUsable()) << "one pull disables every lever";
    // Settle covers the turning lever and the fixed wait after it the blocks; the levers stay
    // disabled through both, so a second pull made earlier would be refused.
    Settle();
    Wait(3.0f);
    EXPECT_TRUE(AnyLeverUsable()) << "the new stage's blocks have moved";
  }
};

TEST_F(TempleQuestTest, TheStartIsNeverTheCorrectStageAndLeverZeroShiftsItByOne) {
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // The generator is seeded before the room is entered, so that the shift drawn for that visit
    // follows from the seed.
    runtime_.runtime().random().Seed(seed);
    ASSERT_NE(EnterQuest("TempleQuestLevers", TEMPLE), nullptr);
    ASSERT_EQ(controller().stages.size(), 8u);
    ASSERT_EQ(controller().correctStage, 5);
    EXPECT_NE(controller().randomShift() % 8, 5);
    EXPECT_EQ(controller().currentStage(), controller().randomShift() % 8) << "every lever off";
    Settle();
    Wait(3.0f);
    PullAndWait(0);
    // Lever 0 is worth 1: with a shift of 3 the room starts at stage 3 and goes to (1 + 3) % 8 =
    // 4.
    EXPECT_EQ(controller().currentStage(), (1 + controller().randomShift()) % 8);
    Leave();
  }
}

TEST_F(TempleQuestTest, LeversComeBackAfterAStageThatMovesNoBlock) {
  ASSERT_NE(EnterText(StillRoom(R"([{"on": "A"}, {"on": "A"}])", 1), TEMPLE), nullptr);
  Wait(3.0f);
  // The block must already be up here, or finding it up after the pull would not show that it
  // stayed still.
  ASSERT_TRUE(controller().blocks.front().Get()->isTriggered());
  PullAndWait(0);
  EXPECT_TRUE(controller().blocks.front().Get()->isTriggered()) << "the block never moved";
}

TEST_F(TempleQuestTest, StagesThatMakeNoPuzzleEndTheSetUp) {
  struct Case {
    const char* stages;
    int correct;
  };
  // The cases are no stages at all, a single stage that is also the correct one and so leaves no
  // unsolved start, and a correct index of 2 where only 0 and 1 exist.
  for (const Case& c : {Case{"[]", 0}, Case{R"([{"on": "A"}])", 0}, Case{R"([{"on": "A"}, {"off": "A"}])", 2}}) {
    SCOPED_TRACE(c.stages);
    // The capture starts before the room is entered, to catch what the set-up logs, and is new for
    // each case, so that an earlier case's line cannot satisfy a later one.
    LogCapture log;
    ASSERT_NE(EnterText(StillRoom(c.stages, c.correct), TEMPLE), nullptr);
    const bool logged = std::any_of(log.lines().begin(), log.lines().end(),
                                    [](const LogCapture::Line& line) { return line.text.find("make no puzzle") != std::string::npos; });
    EXPECT_TRUE(logged);
    EXPECT_FALSE(AnyLeverUsable());
    Leave();
  }
}

TEST(TempleQuestLayout, StagesThatMakeNoPuzzleAreContentErrors) {
  struct Case {
    int stages;
    int correct;
    int levers;
    bool valid;
  };
  // The stage count must equal the lever combinations, two to the power of the levers: three
  // levers make 8 stages and one makes 2. The correct index must lie within the list, which rules
  // out 2 and -1 for two stages.
  const Case cases[] = {{0, 0, 1, false}, {1, 0, 1, false}, {2, 2, 1, false}, {2, -1, 1, false},
                        {3, 0, 1, false} /* one lever reaches two stages */, {2, 0, 1, true}, {8, 5, 3, true}};
  for (const Case& c : cases) {
    QuestRoomLayout layout;
    layout.kind = QuestRoomLayout::Kind::Temple;
    layout.legend = {{'A', QuestRoomLayout::Mechanism::Block, "QuestBlock"}};
    // The first number is an index into the legend; 0 is the block entered just above.
    layout.placements.push_back({0, 1, 1, 1, 1});
    for (int i = 0; i < c.levers; ++i) {
      layout.legend.push_back({static_cast<char>('1' + i), QuestRoomLayout::Mechanism::Lever, "QuestLever"});
      // The legend entry is added first, so size() - 1 is the index of this very lever. The column
      // moves with i to give each lever a cell of its own.
      layout.placements.push_back({layout.legend.size() - 1, 2 + i, 1, 2 + i, 1});
    }
    layout.stages.assign(static_cast<std::size_t>(c.stages), {"A", ""});
    layout.correctStage = c.correct;
    JsonErrors errors;
    layout.Check("room.quest", errors);
    EXPECT_EQ(errors.ok(), c.valid) << c.stages << " stages, correct " << c.correct << ": " << errors.First();
  }
}

TEST_F(TempleQuestTest, TheTownspersonsTalkClosedEarlyStillEndsTheQuestOnce) {
  ASSERT_NE(EnterQuest("TempleQuestLevers", TEMPLE), nullptr);
  CitizenController* citizen = temple().citizen();
  ASSERT_NE(citizen, nullptr);
  EXPECT_TRUE(citizen->interactable());
  EXPECT_EQ(citizen->node().name(), "CitizenSeeker");
  Events& events = Watch();
  Settle();
  Wait(3.0f);
  // The combination that opens the way: the levers whose bits make the correct stage.
  const int mask = (5 - controller().randomShift() % 8 + 8) % 8;
  for (int lever = 0; lever < 3; ++lever) {
    if (mask & (1 << lever)) PullAndWait(lever);
  }
  ASSERT_EQ(controller().currentStage(), 5);
  for (const auto& block : controller().blocks) EXPECT_FALSE(block.Get()->isTriggered()) << "the way is open";
  EXPECT_EQ(events.finished, 0) << "the quest ends with the talk, not with the stage";

  citizen->Interact(hero_->node());
  DialogController* dialog = citizen->dialogController();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->InitDialog(hero_->node()));
  dialog->GetDialog();     // the first line only
  dialog->FinishDialog();  // the hero closes the talk
  EXPECT_EQ(events.finished, 1);
  EXPECT_TRUE(scenario()->completed());
  EXPECT_TRUE(Quest("QuestTempleSeeker")->IsComplete());
  EXPECT_TRUE(Quest("QuestTempleSeeker")->IsRewarded());
  EXPECT_EQ(ArmedTraps(), 0);
  EXPECT_FALSE(AnyLeverUsable());

  // Talking again changes nothing; a later visit is finished and calm, the townsperson gone home.
  citizen->Interact(hero_->node());
  // The second talk may be refused, so it is finished only if it opened; either way the count must
  // stay at one.
  if (dialog->InitDialog(hero_->node())) dialog->FinishDialog();
  EXPECT_EQ(events.finished, 1);
  ASSERT_NE(Reenter(), nullptr);
  EXPECT_TRUE(scenario()->completed());
  EXPECT_EQ(temple().citizen(), nullptr);
  EXPECT_EQ(ArmedTraps(), 0);
  EXPECT_FALSE(AnyLeverUsable());
}

TEST_F(TempleQuestTest, ARoomWithoutCitizenSpotLogsIt) {
  LogCapture log;
  // Neither grid has the townsperson's 'n'. The puzzle itself is sound, two stages for one lever,
  // so the missing spot is the only thing to report.
  const std::string room = R"({"look": "temple", "role": "special", "type": "quest",
    "grid": ["###D###", "#.....#", "#.....#", "#######"],
    "quest": {"kind": "temple", "grid": ["###D###", "#1....#", "#..A..#", "#######"],
      "legend": {"1": {"mechanism": "lever", "template": "QuestLever"}, "A": {"mechanism": "block", "template": "QuestBlock"}},
      "stages": [{"on": "A"}, {"off": "A"}], "correctStage": 1}})";
  ASSERT_NE(EnterText(room, TEMPLE), nullptr);
  EXPECT_TRUE(log.Contains("Citizen spot not found!"));
  EXPECT_EQ(temple().citizen(), nullptr);
}

}  // namespace
}  // namespace lf::test
