/*
 * Drives three kinds of monster rooms through entering, killing, leaving and returning: rooms with
 * a pack drawn at the start, rooms that lock the hero in with waves, and rooms that keep
 * respawning monsters and may hold a trap. Each fixture sets spots, spawn points and a JSON
 * configuration, which Enter turns into a scenario. Wait runs the room while the hero is in it,
 * whereas clock_.now is set between visits to stand for time spent away. What survives a visit
 * passes through the record in data_.cache, so creatures and items are fetched again after each
 * Enter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "creatures/controller/CreatureController.h"
#include "hero/controller/HeroController.h"
#include "level/elements/Door.h"
#include "loot/world/Item.h"
#include "scenarios/combat/DefaultRoomScenario.h"
#include "scenarios/combat/UniversalRoomScenario.h"
#include "scenarios/combat/WavesRoomScenario.h"
#include "scenarios/rooms/ScenarioFixture.h"
#include "scenarios/triggers/ScenarioTrigger.h"
#include "scenarios/triggers/TrapScenarioTrigger.h"

namespace lf::test {
namespace {

// A name that did not spawn has no entry, so the number of entries is the number of different
// templates.
std::map<std::string, int> Names(const std::vector<CreatureController*>& creatures) {
  std::map<std::string, int> names;
  for (const CreatureController* creature : creatures) ++names[creature->node().name()];
  return names;
}

void KillAll(const std::vector<CreatureController*>& creatures) {
  for (CreatureController* creature : creatures) creature->Die();
}

class DefaultRoomTest : public ScenarioTest {
 protected:
  DefaultRoomTest() {
    spots = {{SpawnSpot::Type::Chest, {-5, 0, -5}}, {SpawnSpot::Type::Item, {5, 0, -5}}};
    points = GridPoints(6.0f, 2.0f);
    Configure(Room::Type::Universal, R"({"kind": "default", "normalClip": "ThemeCaves", "item": "ChestWooden",
      "packs": [{"range": 3, "count": {"min": 3, "max": 3}, "list": ["CreatureCaveRat", "CreatureCaveBat"]}],
      "loot": {"count": {"min": 1, "max": 1}, "items": ["ItemPotionSmall"]}})");
  }
};

TEST_F(DefaultRoomTest, LaysOutRewardLootAndAPackThatYieldsEachTemplateBeforeRepeating) {
  Enter();
  const auto names = Names(Creatures());
  // Three monsters come from two templates, so using both before repeating gives a split of 2 and
  // 1. A draw that ignored this could give 3 and 0, with one name only.
  ASSERT_EQ(names.size(), 2u) << "both templates of the pack";
  EXPECT_EQ(names.at("CreatureCaveRat") + names.at("CreatureCaveBat"), 3);
  std::map<std::string, glm::vec3> items;
  for (const Item* item : Items()) items[item->node().name()] = item->position();
  ASSERT_EQ(items.count("ChestWooden"), 1u);
  EXPECT_EQ(items.at("ChestWooden"), glm::vec3(-5, 0, -5)) << "the reward lies on the chest spot";
  ASSERT_EQ(items.count("ItemPotionSmall"), 1u);
  EXPECT_EQ(items.at("ItemPotionSmall"), glm::vec3(5, 0, -5));
  for (const CreatureController* creature : Creatures()) {
    // The 3 is the "range" of the configured pack, and (0, 0, 6) is where the hero stands after
    // entering.
    EXPECT_GE(glm::distance(creature->position(), glm::vec3(0, 0, 6)), 3.0f) << "kept away from the hero";
  }
}

TEST_F(DefaultRoomTest, ReturnBringsBackTheSurvivorsWhereTheyStoodAndTheItems) {
  Enter();
  std::vector<CreatureController*> creatures = Creatures();
  creatures.front()->Die();
  std::vector<glm::vec3> survivors;
  // The list was taken before the death and still holds the dead monster at index 0, so the
  // survivors start at 1. The items are counted after the death too, so that any loot it dropped
  // is included.
  for (std::size_t i = 1; i < creatures.size(); ++i) survivors.push_back(creatures[i]->position());
  const std::size_t itemCount = Items().size();
  Leave();
  Enter();
  std::vector<glm::vec3> restored;
  for (const CreatureController* creature : Creatures()) restored.push_back(creature->position());
  // The vectors are compared exactly, so the record must keep both the positions and the order of
  // the monsters.
  EXPECT_EQ(restored, survivors);
  for (const CreatureController* creature : Creatures()) EXPECT_FLOAT_EQ(creature->healthRate(), 1.0f);
  EXPECT_EQ(Items().size(), itemCount);
}

TEST_F(DefaultRoomTest, CalmMusicReturnsWhenTheLastMonsterDiesButNotForAnEmptyRestoredRoom) {
  Enter();
  // One monster is held back, so that the state just before and just after the last death can be
  // told apart.
  std::vector<CreatureController*> creatures = Creatures();
  const CreatureController* last = creatures.back();
  creatures.pop_back();
  KillAll(creatures);
  EXPECT_FALSE(scenario()->isTeleportAvailable()) << "a monster still lives";
  const_cast<CreatureController*>(last)->Die();
  EXPECT_TRUE(scenario()->isTeleportAvailable()) << "at once when the last one dies";
  // The theme is the same each time, so only the number of entries tells whether music was
  // requested. On the return visit there are two, as no death adds the third.
  EXPECT_EQ(music_.themes, (std::vector<std::string>{"ThemeCaves", "ThemeCaves", "ThemeCaves"}))
      << "on creation, on set-up, after the last death";
  Leave();
  music_.themes.clear();
  Enter();
  EXPECT_TRUE(Creatures().empty());
  EXPECT_EQ(music_.themes, (std::vector<std::string>{"ThemeCaves", "ThemeCaves"})) << "no death, no change";
}

class WavesRoomTest : public ScenarioTest {
 protected:
  WavesRoomTest() {
    spots = {{SpawnSpot::Type::Item, {5, 0, -5}}};
    points = GridPoints(6.0f, 2.0f);
    Configure(Room::Type::Waves, R"({"kind": "waves", "normalClip": "Calm", "actionClip": "Fight",
      "newWaveSound": "WaveStart", "wavesStartedSound": "Locked", "wavesFinishedSound": "RoomCleared",
      "item": "ChestWooden", "trigger": "ScenarioWavesRune", "spawnRange": 2, "waveDelay": 0.5,
      "creatures": ["CreatureCaveRat"], "waves": [3, 5]})");
  }
  WavesRoomScenario& waves() { return *static_cast<WavesRoomScenario*>(scenario()); }
  void StepOnTrigger() {
    // The hero is moved straight onto the trigger, and the short wait lets a frame notice it while
    // using up little of the 0.5 s wave delay.
    hero_->Relocate(waves().trigger()->position(), glm::quat(1, 0, 0, 0));
    Wait(0.04f);
  }
};

TEST_F(WavesRoomTest, WavesFollowEachOtherAfterTheDelayBehindLockedDoorsThenTheRewardAppears) {
  Enter();
  ASSERT_NE(waves().trigger(), nullptr) << "the configured trigger is placed";
  EXPECT_FALSE(door()->locked());
  bool finished = false;
  Subscription s = scenario()->onFinished.Subscribe([&](RoomScenario&) { finished = true; });
  StepOnTrigger();
  EXPECT_TRUE(door()->locked());
  EXPECT_EQ(music_.themes.back(), "Fight");
  // Waits of 0.3 s bracket the 0.5 s delay: about 0.34 s after the step nothing may be there, and
  // about 0.64 s after it the first wave must be. The same pair is used after each cleared wave,
  // so a changed waveDelay needs new waits here.
  Wait(0.3f);
  EXPECT_TRUE(Creatures().empty()) << "the first wave waits for the delay";
  Wait(0.3f);
  EXPECT_EQ(Creatures().size(), 3u);
  KillAll(Creatures());
  Wait(0.3f);
  EXPECT_TRUE(Creatures().empty());
  Wait(0.3f);
  EXPECT_EQ(Creatures().size(), 5u);
  EXPECT_TRUE(door()->locked());
  KillAll(Creatures());
  Wait(0.3f);
  EXPECT_FALSE(finished) << "the room finishes the delay after the last wave is cleared";
  const std::vector<Item*> before = Items();
  EXPECT_TRUE(std::none_of(before.begin(), before.end(), [](Item* i) { return i->node().name() == "ChestWooden"; }));
  Wait(0.3f);
  EXPECT_TRUE(finished);
  EXPECT_FALSE(door()->locked());
  EXPECT_EQ(music_.themes.back(), "Calm");
  EXPECT_EQ(std::count(music_.effects.begin(), music_.effects.end(), "WaveStart"), 2);
  EXPECT_EQ(music_.effects.back(), "RoomCleared");
  // Items() is asked again on each call, so the helper also works after the room has been left and
  // entered. Filtering by name leaves out the loot of the dead monsters.
  const auto chests = [this] {
    std::vector<Item*> found;
    for (Item* item : Items()) {
      if (item->node().name() == "ChestWooden") found.push_back(item);
    }
    return found;
  };
  ASSERT_EQ(chests().size(), 1u) << "the reward joins the room's items (beside the monsters' loot)";
  EXPECT_TRUE(chests().front()->node().activeInHierarchy());

  Leave();
  Enter();
  EXPECT_TRUE(scenario()->completed()) << "a finished room finishes again on each visit";
  EXPECT_EQ(chests().size(), 1u) << "the reward is not laid out twice";
  EXPECT_FALSE(door()->locked());
}

TEST_F(WavesRoomTest, LeavingDuringTheWavesMakesTheRoomIdleAgainWithTheWavesFromTheStart) {
  Enter();
  StepOnTrigger();
  Wait(0.6f);
  ASSERT_EQ(Creatures().size(), 3u);
  Leave();
  Enter();
  EXPECT_TRUE(Creatures().empty()) << "monsters of unfinished waves are gone";
  EXPECT_FALSE(door()->locked());
  EXPECT_FALSE(scenario()->completed());
  ASSERT_NE(waves().trigger(), nullptr);
  EXPECT_FALSE(waves().trigger()->isTriggered());
  // The hero goes back to the entry point first, so that stepping on the trigger is a fresh
  // arrival in the new visit.
  hero_->Relocate({0, 0, 6}, glm::quat(1, 0, 0, 0));
  Wait(0.1f);
  StepOnTrigger();
  Wait(0.6f);
  EXPECT_EQ(Creatures().size(), 3u) << "the first wave again";
}

class UniversalRoomTest : public ScenarioTest {
 protected:
  UniversalRoomTest() { points = GridPoints(6.0f, 2.0f); }
  // The text is placed after a trailing comma and before the closing brace, so it must hold at
  // least one field and must not end in a comma.
  void Configure(const std::string& extra) {
    ScenarioTest::Configure(Room::Type::Universal, R"({"kind": "universal", "normalClip": "Calm", "actionClip": "Fight",
      "creatures": ["CreatureCaveRat"], "spawnRange": 2, "trapTrigger": "ScenarioTrapSpikes", "waveDelay": 0.2,
      "waves": [1], )" + extra + "}");
  }
  UniversalRoomScenario& universal() { return *static_cast<UniversalRoomScenario*>(scenario()); }
  // A record as the scenario writes it, with a trap and no monsters, left at time 0.
  void SaveWithTrap(int trap) {
    data_.cache->data = R"({"items": [], "creatures": [], "spawnPoints": [{"x": -6, "y": 0, "z": -6},
      {"x": 6, "y": 0, "z": -6}, {"x": -6, "y": 0, "z": 0}], "time": 0, "trap": )" + std::to_string(trap) +
                        R"(, "trapLocation": {"x": 0, "y": 0, "z": 2}})";
  }
};

TEST_F(UniversalRoomTest, StartsWithADrawnPackAndRespawnsUpToTheMostButNeverBeyond) {
  Configure(R"("enemyCount": {"min": 2, "max": 4}, "respawnCooldown": {"min": 0.5, "max": 0.5})");
  Enter();
  EXPECT_GE(Creatures().size(), 2u);
  EXPECT_LE(Creatures().size(), 4u);
  // At least two monsters are there at the start, so two respawns of 0.5 s at most fill the room
  // to four. Six rounds go well past that and would show a fifth.
  for (int i = 0; i < 6; ++i) {
    Wait(0.5f);
    EXPECT_LE(Creatures().size(), 4u);
  }
  EXPECT_EQ(Creatures().size(), 4u);
  Creatures().front()->Die();
  Wait(0.6f);
  EXPECT_EQ(Creatures().size(), 4u) << "a death makes room for one more";
}

TEST_F(UniversalRoomTest, ReturnCatchesUpOnTheRespawnsMissedWhileAway) {
  Configure(R"("enemyCount": {"min": 1, "max": 6}, "respawnCooldown": {"min": 3, "max": 3})");
  Enter();
  KillAll(Creatures());
  Leave();
  // Respawns fall due at 3, 6 and 9 s, which makes three, and the tenth second is already part of
  // the next cooldown, leaving 3 - 1 = 2 s on the timer. The room was emptied before leaving, so
  // the three can only come from catching up.
  clock_.now = 10.0f;
  Enter();
  EXPECT_EQ(Creatures().size(), 3u) << "10 s away with a 3 s cooldown";
  EXPECT_NEAR(universal().timer(), 2.0f, 1e-4f) << "the next respawn comes when it would have";

  KillAll(Creatures());
  Leave();
  // Another 990 s at 3 s each would be 330 respawns; the configured maximum of 6 cuts them off.
  clock_.now = 1000.0f;
  Enter();
  EXPECT_EQ(Creatures().size(), 6u) << "never beyond the most allowed";
}

TEST_F(UniversalRoomTest, TheSprungTrapLocksTheDoorsRunsTheWavesAndTheRoomGoesBackToRespawning) {
  // The 100 s cooldown keeps ordinary respawns out of the test, so the monsters counted below
  // belong to the wave.
  Configure(R"("enemyCount": {"min": 0, "max": 3}, "respawnCooldown": {"min": 100, "max": 100})");
  SaveWithTrap(1);
  Enter();
  TrapScenarioTrigger* trap = universal().trapTrigger();
  ASSERT_NE(trap, nullptr);
  EXPECT_FALSE(trap->activated());
  EXPECT_FALSE(trap->view.Get()->activeSelf()) << "armed traps are hidden";
  int sprung = 0;
  Subscription s = universal().onTrapTriggered.Subscribe([&](UniversalRoomScenario&) { ++sprung; });
  // This is the trapLocation of the saved record, so the hero lands right on the hidden trap.
  hero_->Relocate({0, 0, 2}, glm::quat(1, 0, 0, 0));
  Wait(0.04f);
  EXPECT_EQ(sprung, 1);
  EXPECT_EQ(universal().stage(), UniversalRoomScenario::Stage::Waves);
  EXPECT_TRUE(door()->locked());
  // The wait is longer than the 0.2 s waveDelay, so the single wave has come; the same wait after
  // its death lets the waves stage end.
  Wait(0.3f);
  ASSERT_EQ(Creatures().size(), 1u) << "the one wave";
  KillAll(Creatures());
  Wait(0.3f);
  // Unlike a waves room, this one does not finish for good but returns to its default stage.
  EXPECT_EQ(universal().stage(), UniversalRoomScenario::Stage::Default);
  EXPECT_FALSE(door()->locked());
  EXPECT_EQ(music_.themes.back(), "Calm");

  Leave();
  Enter();
  ASSERT_NE(universal().trapTrigger(), nullptr);
  EXPECT_TRUE(universal().trapTrigger()->activated()) << "a fired trap comes back spent";
  EXPECT_TRUE(universal().trapTrigger()->view.Get()->activeSelf());
}

TEST_F(UniversalRoomTest, ATrapWithoutAWavesStageIsRemovedAndTheRoomGoesOnRespawning) {
  // With "buildStage" false there are no waves to run, so springing the trap must not lock the
  // doors, as nothing would open them again.
  Configure(R"("enemyCount": {"min": 0, "max": 3}, "respawnCooldown": {"min": 100, "max": 100}, "buildStage": false)");
  SaveWithTrap(1);
  Enter();
  // The trap has to be there first, or finding none after the step would not show that it was
  // removed.
  ASSERT_NE(universal().trapTrigger(), nullptr);
  hero_->Relocate({0, 0, 2}, glm::quat(1, 0, 0, 0));
  Wait(0.1f);
  EXPECT_EQ(universal().trapTrigger(), nullptr);
  EXPECT_EQ(universal().stage(), UniversalRoomScenario::Stage::Default);
  EXPECT_FALSE(door()->locked());
}

}  // namespace
}  // namespace lf::test
