// The dungeon quest in its shipped room: the secret order opens the gateway a step per right pull,
// a wrong pull fires its own darts and starts over, and quick pulls are judged one by one in the
// order they were made.
#include <gtest/gtest.h>

#include "level/mechanisms/QuestRoomGateway.h"
#include "level/mechanisms/QuestRoomGatewayLevers.h"
#include "level/mechanisms/QuestRoomTrapDarts.h"
#include "quests/DungeonQuest.h"
#include "scenarios/quest/DungeonQuestController.h"
#include "scenarios/quest/DungeonQuestScenario.h"
#include "scenarios/quest/QuestRoomFixture.h"
#include "units/projectiles/Mount.h"

namespace lf::test {
namespace {

constexpr const char* DUNGEON = R"({"kind": "dungeonQuest", "normalClip": "ThemeDungeonCalm", "quest": "QuestDungeonGate"})";

class DungeonQuestTest : public QuestRoomTest {
 protected:
  void SetUp() override {
    ASSERT_NE(EnterQuest("DungeonQuestGateway", DUNGEON), nullptr);
    ASSERT_NE(controller(), nullptr);
    ASSERT_EQ(controller()->correctSequence().size(), 4u);
    for (const auto& lever : controller()->correctSequence()) order_.push_back(lever.Get());
  }
  DungeonQuestController* controller() { return dynamic_cast<DungeonQuestScenario*>(scenario())->controller(); }
  QuestRoomGateway& gateway() { return *controller()->gateway.Get(); }
  // A lever that is not the one wanted at `position` of the order.
  QuestRoomLever* WrongAt(std::size_t position) { return order_[(position + 1) % order_.size()]; }
  // Darts made so far by the traps of a lever.
  int Darts(const QuestRoomLever& lever) {
    for (const auto& pair : controller()->leverTraps) {
      if (pair.lever.Get() != &lever) continue;
      int count = 0;
      for (const auto& trap : pair.traps) {
        std::vector<Mount*> darts;
        trap.Get()->node().GetComponentsInChildren(darts, true);
        count += static_cast<int>(darts.size());
      }
      return count;
    }
    return -1;
  }
  // Frames until the lever's turn has ended (its pull is judged then).
  void WaitTurned(const QuestRoomLever& lever) {
    for (int i = 0; i < 200 && !lever.isTurnedOn(); ++i) Wait(STEP);
    ASSERT_TRUE(lever.isTurnedOn());
  }
  std::vector<QuestRoomLever*> order_;
};

TEST_F(DungeonQuestTest, TheSecretOrderOpensTheGatewayStepByStepAndCompletesTheQuest) {
  Events& events = Watch();
  for (std::size_t i = 0; i < order_.size(); ++i) {
    ASSERT_TRUE(Pull(*order_[i]));
    Settle();
    Wait(1.5f);
    if (i + 1 < order_.size()) EXPECT_EQ(gateway().openSteps(), static_cast<int>(i + 1));
    EXPECT_EQ(Darts(*order_[i]), 0);
  }
  EXPECT_EQ(events.finished, 1);
  EXPECT_TRUE(Quest("QuestDungeonGate")->IsComplete());
  EXPECT_TRUE(controller()->done());
  for (QuestRoomLever* lever : order_) EXPECT_FALSE(lever->interactable());

  // A later visit comes back open and calm, and raises nothing.
  ASSERT_NE(Reenter(), nullptr);
  Events& again = Watch();
  Wait(0.5f);
  EXPECT_TRUE(scenario()->completed());
  EXPECT_EQ(again.finished, 0);
  EXPECT_GT(gateway().openSteps(), 0) << "placed open";
  for (QuestRoomLever* lever : controller()->gatewayLevers.Get()->GetLevers()) EXPECT_FALSE(lever->interactable());
}

TEST_F(DungeonQuestTest, AWrongPullAfterTwoRightOnesFiresItsDartsAndStartsOver) {
  for (std::size_t i = 0; i < 2; ++i) {
    ASSERT_TRUE(Pull(*order_[i]));
    Settle();
    Wait(1.5f);
  }
  ASSERT_EQ(gateway().openSteps(), 2);
  QuestRoomLever* wrong = order_[3];
  ASSERT_TRUE(Pull(*wrong));
  WaitTurned(*wrong);
  EXPECT_EQ(Darts(*wrong), 1) << "the wrong lever's own darts";
  EXPECT_EQ(Darts(*order_[0]) + Darts(*order_[1]), 0);
  EXPECT_TRUE(controller()->sequence().empty());
  Wait(3.0f);
  EXPECT_EQ(gateway().openSteps(), 0) << "the gateway slid back";
  for (QuestRoomLever* lever : order_) {
    EXPECT_FALSE(lever->isTurnedOn());
    EXPECT_TRUE(lever->interactable()) << "every lever usable for a new try";
  }
  // The same secret order still opens it.
  EXPECT_EQ(controller()->correctSequence().front().Get(), order_.front());
  ASSERT_TRUE(Pull(*order_[0]));
  Settle();
  Wait(1.5f);
  EXPECT_EQ(gateway().openSteps(), 1);
}

TEST_F(DungeonQuestTest, QuickPullsAreJudgedInOrderEachAgainstTheSequenceAtItsPull) {
  // A right pull and, before its turn ends, a wrong one: one step for the first, darts for the second.
  ASSERT_TRUE(Pull(*order_[0]));
  QuestRoomLever* wrong = WrongAt(1);
  ASSERT_TRUE(Pull(*wrong));
  WaitTurned(*wrong);
  EXPECT_EQ(Darts(*wrong), 1);
  EXPECT_EQ(Darts(*order_[0]), 0) << "the right pull is not punished for the one after it";
  Settle();
  Wait(3.0f);
  EXPECT_EQ(gateway().openSteps(), 0);

  // Two wrong pulls in a row: the second ends its turn on an emptied sequence and moves nothing.
  QuestRoomLever* first = order_[1];
  QuestRoomLever* second = order_[2];
  ASSERT_TRUE(Pull(*first));
  ASSERT_TRUE(Pull(*second));
  WaitTurned(*second);
  EXPECT_EQ(Darts(*first), 1);
  EXPECT_EQ(Darts(*second), 0) << "its attempt was already over";
  Settle();
  Wait(3.0f);
  EXPECT_EQ(gateway().openSteps(), 0) << "never a step for a pull judged against an emptied sequence";
  EXPECT_TRUE(second->interactable()) << "turned back off and usable again";

  // Two right pulls in quick succession: both count, the gateway moves, no darts.
  ASSERT_TRUE(Pull(*order_[0]));
  ASSERT_TRUE(Pull(*order_[1]));
  Settle();
  Wait(3.0f);
  EXPECT_EQ(controller()->sequence().size(), 2u);
  EXPECT_GE(gateway().openSteps(), 1);
  EXPECT_EQ(Darts(*order_[0]) + Darts(*order_[1]), 0);
  // A right pull while the gateway slides back after a wrong one is not undone by the slide.
  ASSERT_TRUE(Pull(*order_[3]));
  WaitTurned(*order_[3]);
  Settle();
  ASSERT_TRUE(Pull(*order_[0]));
  Settle();
  Wait(3.0f);
  EXPECT_EQ(gateway().openSteps(), 1);
}

}  // namespace
}  // namespace lf::test
