// The counters of a game: a room counts once, at its first entry, whether reached by a door or
// the room teleport; a creature's death and a chest's removal count once; a universal room's trap
// counts every time it fires; nothing is counted for the room the hero has left.
#include <gtest/gtest.h>

#include "core/save/GameResources.h"
#include "game/statistics/StatisticController.h"
#include "level/controller/LevelController.h"
#include "level/controller/LevelTestRuntime.h"
#include "level/elements/Door.h"
#include "level/rooms/Room.h"
#include "loot/world/Chest.h"
#include "loot/world/LocationItems.h"
#include "platform/store/MemoryStore.h"
#include "scenarios/combat/UniversalRoomScenario.h"
#include "units/combat/UnitController.h"

namespace lf {
namespace {

// A game whose hero arrives on floor 3 from the floor above, as the portal leaves it.
void PrepareGame(Runtime& runtime) {
  GameResources* resources = GameResources::Instantiate(runtime);
  Data::Hero hero;
  hero.location.level = 2;
  Data::Hero::Location::Transition transition;
  transition.level = 1;
  hero.location.transition = transition;
  resources->data.StartGame(hero, 0, Data::Dungeon::LEVELS_COUNT);
}

struct Floor {
  MemoryStore store;
  test::LevelTestRuntime runtime{store};
  StatisticController* statistics = nullptr;
  LevelController* controller = nullptr;

  Floor() {
    statistics = runtime.scene().CreateNode("Statistics")->AddComponent<StatisticController>();
    PrepareGame(runtime.runtime());
    controller = &runtime.AddController();
    runtime.Run(2);
  }
  const Data::Statistic& counted() { return GameResources::Find(runtime.runtime())->data.dungeon().statistic; }
  void WaitForRoomChange(Room* before) {
    for (int i = 0; i < 300 && controller->currentRoom() == before; ++i) runtime.Run(1);
    runtime.Run(2);
  }
};

TEST(StatisticController, ARoomCountsOnceAtItsFirstEntryByDoorOrTeleport) {
  Floor floor;
  ASSERT_NE(floor.controller->currentRoom(), nullptr);
  EXPECT_EQ(floor.counted().rooms, 1) << "the arrival room";
  Room* first = floor.controller->currentRoom();
  const int firstId = first->data()->id;
  const std::vector<Door*> doors = first->GetDoors();
  ASSERT_FALSE(doors.empty());
  const Direction back = InvertDirection(doors.front()->direction());  // the door goes with its room
  doors.front()->Interact(*floor.controller->hero());
  floor.WaitForRoomChange(first);
  Room* second = floor.controller->currentRoom();
  ASSERT_NE(second, first);
  EXPECT_EQ(floor.counted().rooms, 2);

  // Back through the door it came in by: already visited.
  Door* entry = second->FindDoor(back);
  ASSERT_NE(entry, nullptr);
  entry->Interact(*floor.controller->hero());
  floor.WaitForRoomChange(second);
  ASSERT_EQ(floor.controller->currentRoom()->data()->id, firstId);
  EXPECT_EQ(floor.counted().rooms, 2) << "re-entering a visited room counts nothing";

  // The room teleport into a room never entered counts it; into it again counts nothing.
  Data::Room* target = nullptr;
  for (Data::Room& record : floor.controller->level()->rooms) {
    if (!record.visited) {
      target = &record;
      break;
    }
  }
  ASSERT_NE(target, nullptr);
  floor.controller->TeleportToRoom(*target);
  floor.runtime.Run(2);
  ASSERT_EQ(floor.controller->currentRoom()->data(), target);
  EXPECT_EQ(floor.counted().rooms, 3) << "a room reached by the room teleport is a discovered room";
  Data::Room* home = floor.controller->level()->GetRoomById(firstId);
  floor.controller->TeleportToRoom(*home);
  floor.runtime.Run(2);
  floor.controller->TeleportToRoom(*target);
  floor.runtime.Run(2);
  EXPECT_EQ(floor.counted().rooms, 3);
}

// A bare room (no template, no record) to feed events into.
struct BareRoom {
  test::GameTestRuntime game;
  Data::Statistic statistic;
  StatisticController* statistics = nullptr;
  Room* room = nullptr;

  BareRoom() {
    statistics = game.scene().CreateNode("Statistics")->AddComponent<StatisticController>();
    statistics->Init(statistic);
    room = game.scene().CreateNode("Room")->AddComponent<Room>();
    statistics->SetRoom(*room);
  }
  UnitController& AddCreature(const std::string& name) {
    auto* creature = game.scene().CreateNode(name)->AddComponent<UnitController>();
    room->AddCreature(*creature);
    return *creature;
  }
};

TEST(StatisticController, ADeathCountsOnceAndAChestWhenItIsRemoved) {
  BareRoom fixture;
  UnitController& rat = fixture.AddCreature("Rat");
  UnitController& bat = fixture.AddCreature("Bat");
  rat.onDied.Raise(rat);
  rat.onDied.Raise(rat);
  EXPECT_EQ(fixture.statistic.kills, 1) << "a death raised twice counts once";
  bat.onRemoved.Raise(bat);
  EXPECT_EQ(fixture.statistic.kills, 1) << "a creature taken away with its room is no kill";
  bat.onDied.Raise(bat);
  EXPECT_EQ(fixture.statistic.kills, 2);

  auto* chest = fixture.game.scene().CreateNode("Chest")->AddComponent<Chest>();
  LocationItems::Of(*fixture.room).AddItem(*chest, false);
  EXPECT_EQ(fixture.statistic.chests, 0) << "a chest counts when it is opened and goes, not when it appears";
  chest->Remove();
  EXPECT_EQ(fixture.statistic.chests, 1);
}

TEST(StatisticController, AUniversalRoomsTrapCountsEachTimeAndTheLeftRoomNoMore) {
  BareRoom fixture;
  auto* scenario = fixture.game.scene().CreateNode("Scenario")->AddComponent<UniversalRoomScenario>();
  fixture.room->onScenarioInitiated.Raise(*scenario);
  EXPECT_EQ(fixture.statistic.rooms, 0) << "a room without a record is no room of the floor";
  scenario->onTrapTriggered.Raise(*scenario);
  scenario->onTrapTriggered.Raise(*scenario);
  EXPECT_EQ(fixture.statistic.traps, 2);
  UnitController& rat = fixture.AddCreature("Rat");

  Room* next = fixture.game.scene().CreateNode("Next")->AddComponent<Room>();
  fixture.statistics->SetRoom(*next);
  scenario->onTrapTriggered.Raise(*scenario);
  rat.onDied.Raise(rat);
  EXPECT_EQ(fixture.statistic.traps, 2);
  EXPECT_EQ(fixture.statistic.kills, 0);
}

}  // namespace
}  // namespace lf
