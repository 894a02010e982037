/*
 * Plays boss, waves and universal scenarios in room templates taken from the shipped content. Each
 * test configures one scenario, then loops over several templates: it clears the saved room data,
 * enters, checks where the scenario put its lever or trigger, and leaves. The boss and waves tests
 * also set the fight off and watch the doors. One fixture serves the whole loop, so the clearing
 * and the Leave in each pass keep the rooms independent.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "creatures/controller/CreatureController.h"
#include "hero/controller/HeroController.h"
#include "level/elements/Door.h"
#include "level/elements/Lever.h"
#include "scenarios/boss/BossRoomScenario.h"
#include "scenarios/boss/BossScenarioStage.h"
#include "scenarios/combat/UniversalRoomScenario.h"
#include "scenarios/combat/WavesRoomScenario.h"
#include "scenarios/rooms/ScenarioFixture.h"
#include "scenarios/triggers/ScenarioTrigger.h"
#include "scenarios/triggers/TrapScenarioTrigger.h"

namespace lf::test {
namespace {

// The shipped templates carry no stages, triggers or levers: the scenarios add them where a player
// can reach them.
class ShippedRoomsTest : public ScenarioTest {};

bool OnWalkableGround(Room& room, glm::vec3 point) { return room.CheckNavPoint(point, 0.5f, Location::NAV_LAYER); }

// Follows a boss fight from start to end in each room: pulling the lever brings the boss and locks
// the doors, and its death opens them.
TEST_F(ShippedRoomsTest, BossRoomsGetAReachableLeverClearOfTheSpotsThatSummonsTheirBoss) {
  Configure(Room::Type::Boss, R"({"kind": "boss", "item": "ChestWooden", "boss": "CreatureRatKing"})");
  for (const char* name : {"CavesBossU", "CavesBossL", "TempleBossD", "DungeonBossR"}) {
    SCOPED_TRACE(name);
    // The same room record is used for each template. Without this, what the scenario saved in the
    // previous room, such as a finished fight, would carry over to this one.
    data_.cache->data.clear();
    Room* room = EnterTemplate(name);
    ASSERT_NE(room, nullptr);
    auto* scenario = dynamic_cast<BossRoomScenario*>(room->scenario());
    ASSERT_NE(scenario, nullptr);
    ASSERT_NE(scenario->scenarioStage(), nullptr);
    Lever* lever = scenario->scenarioStage()->lever.Get();
    ASSERT_NE(lever, nullptr);
    EXPECT_NE(lever->view(), nullptr) << "the lever is seen";
    EXPECT_TRUE(OnWalkableGround(*room, lever->position()));
    // A lever too close to a spot could be covered by whatever spawns there, so it must keep 1.5
    // from each of them.
    for (const SpawnSpot* spot : room->GetSpawnSpots()) {
      EXPECT_GE(glm::distance(spot->position(), lever->position()), 1.5f) << "clear of every spot";
    }
    lever->Interact(hero_->node());
    Wait(1.0f);
    ASSERT_NE(scenario->boss(), nullptr);
    for (const Door* door : room->GetDoors()) EXPECT_TRUE(door->locked());
    scenario->bossCreature()->Die();
    // No frame runs between the death and this check, so the doors have to unlock within the Die
    // call itself.
    for (const Door* door : room->GetDoors()) EXPECT_FALSE(door->locked());
    // The room is removed here, so the lever, scenario and door pointers of this pass must not be
    // used afterwards.
    Leave();
  }
}

TEST_F(ShippedRoomsTest, WavesRoomsGetATriggerOnWalkableGroundThatLocksTheirDoors) {
  Configure(Room::Type::Waves, R"({"kind": "waves", "trigger": "ScenarioWavesRune", "creatures": ["CreatureCaveRat"],
    "waves": [1], "waveDelay": 0.2})");
  for (const char* name : {"CavesRoom05", "TempleRoom10", "DungeonRoom15"}) {
    SCOPED_TRACE(name);
    data_.cache->data.clear();
    Room* room = EnterTemplate(name);
    ASSERT_NE(room, nullptr);
    auto* scenario = dynamic_cast<WavesRoomScenario*>(room->scenario());
    ASSERT_NE(scenario, nullptr);
    ASSERT_NE(scenario->trigger(), nullptr);
    const glm::vec3 place = scenario->trigger()->position();
    EXPECT_TRUE(OnWalkableGround(*room, place));
    // Puts the hero right on the trigger instead of walking him there, so the test does not depend
    // on a path through the room.
    hero_->Relocate(place, glm::quat(1, 0, 0, 0));
    // Half a second leaves room for the 0.2 s wave delay; the single wave of one creature is then
    // expected to be present.
    Wait(0.5f);
    EXPECT_EQ(Creatures().size(), 1u);
    for (const Door* door : room->GetDoors()) EXPECT_TRUE(door->locked());
    Leave();
  }
}

// A trapChance of 1 removes the luck from placing the trap, and an enemyCount of 0 to 0 asks for
// no ordinary enemies.
TEST_F(ShippedRoomsTest, UniversalRoomsHideTheirTrapOnWalkableGround) {
  Configure(Room::Type::Universal, R"({"kind": "universal", "creatures": ["CreatureCaveRat"],
    "enemyCount": {"min": 0, "max": 0}, "trapTrigger": "ScenarioTrapFire", "trapChance": 1, "waves": [1]})");
  for (const char* name : {"CavesRoom05Narrow", "CavesRoom07", "DungeonRoom03"}) {
    SCOPED_TRACE(name);
    data_.cache->data.clear();
    Room* room = EnterTemplate(name);
    ASSERT_NE(room, nullptr);
    auto* scenario = dynamic_cast<UniversalRoomScenario*>(room->scenario());
    ASSERT_NE(scenario, nullptr);
    TrapScenarioTrigger* trap = scenario->trapTrigger();
    ASSERT_NE(trap, nullptr);
    EXPECT_TRUE(OnWalkableGround(*room, trap->position()));
    // The hero has just arrived and no frame has run since, so the trap must start out armed.
    EXPECT_FALSE(trap->activated());
    Leave();
  }
}

}  // namespace
}  // namespace lf::test
