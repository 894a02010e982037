// The final room: the start trigger wakes the boss and sinks the entrance, the boss's death raises
// the exit and completes the final quest, the end trigger completes the dungeon a second later;
// a room without a boss spot never shuts the hero in.
#include <gtest/gtest.h>

#include "creatures/controller/CreatureController.h"
#include "hero/controller/HeroController.h"
#include "level/elements/Door.h"
#include "level/mechanisms/QuestRoomPlatform.h"
#include "quests/DungeonQuest.h"
#include "scenarios/quest/FinalQuestController.h"
#include "scenarios/quest/FinalQuestScenario.h"
#include "scenarios/quest/QuestRoomFixture.h"
#include "scenarios/triggers/ScenarioTrigger.h"

namespace lf::test {
namespace {

// The two clips differ so that the checks on the last theme played can tell the fight from the
// calm before and after it.
constexpr const char* FINAL = R"({"kind": "finalQuest", "normalClip": "ThemeDungeonCalm", "actionClip": "ThemeBoss",
  "boss": "CreatureReaper", "quest": "QuestFinal"})";

class FinalQuestTest : public QuestRoomTest {
 protected:
  FinalQuestScenario& final() { return *dynamic_cast<FinalQuestScenario*>(scenario()); }
  FinalQuestController& controller() { return *final().questController(); }
  glm::vec3 Start() { return controller().startTrigger.Get()->position(); }
  glm::vec3 End() { return controller().endTrigger.Get()->position(); }
  // Kills the boss directly, with no combat. The ASSERT returns from this helper alone, so a
  // missing boss is reported but does not stop the calling test.
  void KillBoss() {
    CreatureController* boss = final().bossCreature();
    ASSERT_NE(boss, nullptr);
    boss->Die();
  }
  int relocations_ = 0;
  Subscription relocate_;
  // Counts the requests for the hero to leave. Moves made through PlaceHero are not expected to
  // count: the first test places the hero twice after subscribing and still expects 1.
  void CountRelocations() {
    relocate_ = hero_->onRelocate.Subscribe([this](HeroController&) { ++relocations_; });
  }
};

TEST_F(FinalQuestTest, TheBossWakesOnTheStartTriggerAndTheEndTriggerCompletesTheDungeon) {
  ASSERT_NE(EnterQuest("DungeonQuestFinal", FINAL), nullptr);
  Wait(2.0f);
  ASSERT_NE(final().boss(), nullptr) << "the boss stands there from the start";
  EXPECT_TRUE(controller().entrancePlatform.Get()->walkable());
  EXPECT_FALSE(controller().exitPlatform.Get()->walkable());
  EXPECT_FALSE(controller().endTrigger.Get()->isInitiated()) << "the end counts only once the boss is dead";
  // Taken before the hero reaches the start trigger, so that the start of the fight is counted.
  Events& events = Watch();
  CountRelocations();

  PlaceHero(Start());
  Wait(0.5f);
  EXPECT_EQ(events.started, 1);
  EXPECT_FALSE(controller().entrancePlatform.Get()->walkable()) << "the way back sinks behind the hero";
  EXPECT_EQ(music_.themes.back(), "ThemeBoss");
  // The scenario's progress follows the boss's health rate, so setting half health must make the
  // latest update 0.5.
  final().bossCreature()->SetHealthRate(0.5f);
  ASSERT_FALSE(events.updates.empty());
  EXPECT_NEAR(events.updates.back(), 0.5f, 1e-5f);

  KillBoss();
  // There is no wait between the death and these checks, so the finish, the reward and the change
  // of music must all happen within the call to Die. The exit platform is checked after two
  // seconds because it has to rise.
  EXPECT_EQ(events.finished, 1);
  EXPECT_EQ(final().boss(), nullptr);
  EXPECT_TRUE(Quest("QuestFinal")->IsComplete());
  EXPECT_TRUE(Quest("QuestFinal")->IsRewarded());
  EXPECT_EQ(music_.themes.back(), "ThemeDungeonCalm");
  Wait(2.0f);
  EXPECT_TRUE(controller().exitPlatform.Get()->walkable());
  // The boss's death completes the quest but not the dungeon; that needs the end trigger.
  EXPECT_EQ(dungeon_.completed, 0);

  PlaceHero(End());
  // Half a second after stepping on the trigger the request to leave is out but the delay has not
  // run. At 1.5 seconds the dungeon is completed, and the check at 3.5 seconds catches a second
  // completion while the hero still stands there.
  Wait(0.5f);
  EXPECT_EQ(relocations_, 1) << "the hero is asked to leave";
  EXPECT_EQ(dungeon_.completed, 0) << "a second later";
  Wait(1.0f);
  EXPECT_EQ(dungeon_.completed, 1);
  Wait(2.0f);
  EXPECT_EQ(dungeon_.completed, 1) << "once";
}

TEST_F(FinalQuestTest, TheBossKilledWhileTheHeroStandsOnTheEndTriggerEndsTheGameOnce) {
  ASSERT_NE(EnterQuest("DungeonQuestFinal", FINAL), nullptr);
  Wait(1.0f);
  CountRelocations();
  PlaceHero(Start());
  Wait(0.5f);
  PlaceHero(End());  // beyond the sunk exit, as a blow or a dash could throw the hero
  Wait(1.5f);
  EXPECT_EQ(relocations_, 0) << "nothing ends while the boss lives";
  EXPECT_EQ(dungeon_.completed, 0);
  // The hero is already inside the end trigger and does not step onto it again, so a trigger that
  // reacted just to the moment of entry would miss this case.
  KillBoss();
  // Long enough for the trigger to notice the hero, yet shorter than the one-second delay before
  // the dungeon completes.
  Wait(0.2f);
  EXPECT_EQ(relocations_, 1);
  Wait(1.5f);
  EXPECT_EQ(dungeon_.completed, 1);
}

TEST_F(FinalQuestTest, ASaveDuringTheFightPutsTheHeroBackAtTheEntranceAndAFinishedRoomComesBackOpen) {
  ASSERT_NE(EnterQuest("DungeonQuestFinal", FINAL), nullptr);
  PlaceHero(Start());
  Wait(0.5f);
  // The hero stands on the start trigger here, so a saved position at the door's spawn point shows
  // that the unfinished quest chose it.
  scenario()->Save();
  EXPECT_NEAR(glm::distance(heroData_.location.position, door()->spawnPoint()), 0.0f, 1e-4f);
  KillBoss();
  ASSERT_NE(Reenter(), nullptr);
  // Watching starts after the return because the scenario is a new object; subscriptions to the
  // old one would hear nothing from it.
  Events& events = Watch();
  Wait(2.0f);
  EXPECT_TRUE(scenario()->completed());
  EXPECT_EQ(final().boss(), nullptr) << "no second boss";
  EXPECT_TRUE(controller().exitPlatform.Get()->walkable());
  EXPECT_TRUE(controller().endTrigger.Get()->isInitiated());
  EXPECT_EQ(events.started, 0);
}

TEST_F(FinalQuestTest, WithoutABossSpotTheHeroIsNeverShutIn) {
  LogCapture log;
  // The legend gives the entrance, the exit and both triggers but no boss. Everything that could
  // shut the hero in is therefore present, and the missing spot alone has to prevent it.
  const char* room = R"({"look": "dungeon", "role": "special", "type": "quest",
    "grid": ["###D###", "#.....#", "#=====#", "#.....#", "#.....#", "#=====#", "#.....#", "#######"],
    "quest": {"kind": "final", "grid": ["###D###", "#.....#", "#==E==#", "#.SSS.#", "#.....#", "#==X==#", "#.NNN.#", "#######"],
      "legend": {"E": {"mechanism": "entrance", "template": "QuestPlatform"},
                 "X": {"mechanism": "exit", "template": "QuestPlatform"},
                 "S": {"mechanism": "start"}, "N": {"mechanism": "end"}}}})";
  ASSERT_NE(EnterText(room, FINAL), nullptr);
  EXPECT_TRUE(log.Contains("Boss spot not found!"));
  Events& events = Watch();
  Wait(1.0f);
  // Stepping on the start trigger is what sinks the entrance in a complete room; here it must
  // leave both the event count and the platform unchanged.
  PlaceHero(Start());
  Wait(1.0f);
  EXPECT_EQ(events.started, 0);
  EXPECT_TRUE(controller().entrancePlatform.Get()->walkable()) << "the way back stays";
}

}  // namespace
}  // namespace lf::test
