// A new game's first floor played through the player controller's controls as a person would: in
// each room on the way from the arrival room to the boss room the hero fights what is there (a
// click on the nearest creature, again and again), then walks to the door toward the boss and uses
// it; in the boss room it pulls the lever, fights the boss and takes the way down.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "core/data/Data.h"
#include "core/save/GameResources.h"
#include "game/player/PlayerController.h"
#include "hero/controller/HeroController.h"
#include "level/controller/LevelController.h"
#include "level/controller/LevelTestRuntime.h"
#include "level/elements/Door.h"
#include "level/elements/Lever.h"
#include "level/elements/Portal.h"
#include "level/rooms/Room.h"
#include "platform/log/Log.h"
#include "platform/store/MemoryStore.h"
#include "scenarios/base/RoomScenario.h"
#include "units/combat/UnitController.h"

namespace lf {
namespace {

using Coordinate = Data::Room::Coordinate;

class FloorWalk {
 public:
  explicit FloorWalk(std::uint64_t seed) : game_(store_, seed) {}

  bool Start() {
    if (!game_.runtime().LoadSceneNow("Level")) return false;
    game_.Run(5);
    level_ = game_.runtime().FindComponent<LevelController>();
    player_ = game_.runtime().FindComponent<PlayerController>();
    return level_ && level_->started() && player_ && player_->hero();
  }

  bool ready() const { return level_ && level_->started() && player_ && player_->hero(); }
  LevelController& level() { return *level_; }
  PlayerController& player() { return *player_; }
  HeroController& hero() { return *player_->hero(); }
  Data::Level& floor() { return *GameResources::Find(game_.runtime())->data.dungeon().level(); }

  // One frame; the hero is kept standing (the walk tests the way through, not the balance). A
  // way down loads the floor scene anew: the driver and the controller are looked up each frame.
  void Step() {
    if (HeroController* h = player_ ? player_->hero() : nullptr; h && h->alive()) {
      h->SetHealthRate(1.0f);
      h->RestoreEnergy(h->maxEnergy());
    }
    game_.Run(1);
    level_ = game_.runtime().FindComponent<LevelController>();
    player_ = game_.runtime().FindComponent<PlayerController>();
  }

  // The directions from the current room to the boss room, through the floor's connections.
  std::vector<Direction> PathToBoss() {
    const Data::Room* from = level_->currentRoom()->data();
    const Data::Room* boss = floor().GetRoomByType(Data::Room::Type::Boss);
    std::map<std::pair<int, int>, std::pair<Coordinate, Direction>> cameFrom;
    std::deque<Coordinate> open{from->coordinate};
    const auto key = [](const Coordinate& c) { return std::make_pair(c.x, c.y); };
    cameFrom[key(from->coordinate)] = {from->coordinate, Direction::Up};
    while (!open.empty()) {
      const Coordinate at = open.front();
      open.pop_front();
      if (at == boss->coordinate) break;
      for (const Data::Room::Connection& next : floor().GetRoomByCoordinate(at)->connections) {
        if (cameFrom.contains(key(next.coordinate))) continue;
        cameFrom[key(next.coordinate)] = {at, next.direction};
        open.push_back(next.coordinate);
      }
    }
    std::vector<Direction> path;
    for (Coordinate at = boss->coordinate; !(at == from->coordinate);) {
      const auto& [previous, direction] = cameFrom.at(key(at));
      path.insert(path.begin(), direction);
      at = previous;
    }
    return path;
  }

  // Clicks on the nearest living creature until none is left and the doors are open again (a
  // waves room locks them until its last wave falls). False when that takes too long.
  bool ClearRoom(int maxFrames = 90 * 60) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      Room* room = level_->currentRoom();
      UnitController* nearest = nullptr;
      float best = 1e9f;
      for (UnitController* creature : room->GetCreatures()) {
        if (!creature || !creature->alive()) continue;
        const float distance = glm::length(creature->position() - hero().position());
        if (distance < best) best = distance, nearest = creature;
      }
      bool locked = false;
      for (Door* door : room->GetDoors()) locked |= door->locked();
      if (!nearest && !locked) return true;
      if (nearest && frame % 10 == 0) player_->OnAttackTarget(*nearest);
      Step();
    }
    return false;
  }

  // Walks to the element (a click on the floor beside it) until the hero can use it, then uses it.
  bool Use(InteractableElement& element, const glm::vec3& at, int maxFrames = 30 * 60) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      if (hero().interactableElement() == &element) {
        player_->OnUsePressed();
        return true;
      }
      if (frame % 30 == 0) player_->OnMoveToPoint(at);
      Step();
    }
    return false;
  }

  // Waits until the hero stands in another room (or on another floor's first room).
  bool WaitForRoomChange(const Room* from, int maxFrames = 10 * 60) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      Step();
      if (level_ && level_->started() && player_ && player_->hero() && level_->currentRoom() &&
          level_->currentRoom() != from) {
        return true;
      }
    }
    return false;
  }

  int floorIndex() { return GameResources::Find(game_.runtime())->data.dungeon().hero().location.level; }

 private:
  MemoryStore store_;
  test::LevelTestRuntime game_;
  LevelController* level_ = nullptr;
  PlayerController* player_ = nullptr;
};

TEST(FloorWalk, TheHeroFightsItsWayFromTheArrivalRoomToTheBossAndDown) {
  LogCapture log;
  FloorWalk walk(11);
  ASSERT_TRUE(walk.Start());
  ASSERT_EQ(walk.floorIndex(), 0);
  const std::vector<Direction> path = walk.PathToBoss();
  ASSERT_FALSE(path.empty());
  int rooms = 0;
  for (const Direction direction : path) {
    SCOPED_TRACE(rooms);
    ASSERT_TRUE(walk.ClearRoom()) << "the room's creatures fall and its doors open";
    Room* room = walk.level().currentRoom();
    Door* door = nullptr;
    for (Door* candidate : room->GetDoors()) {
      if (candidate->direction() == direction) door = candidate;
    }
    ASSERT_NE(door, nullptr);
    ASSERT_TRUE(walk.Use(*door, door->node().position())) << "the door toward the boss is reached";
    ASSERT_TRUE(walk.WaitForRoomChange(room));
    ++rooms;
  }
  Room* bossRoom = walk.level().currentRoom();
  ASSERT_EQ(bossRoom->data()->type, Data::Room::Type::Boss);
  ASSERT_TRUE(walk.ClearRoom());
  // The lever calls the boss; the fight ends with it.
  std::vector<Lever*> levers;
  bossRoom->node().GetComponentsInChildren(levers);
  ASSERT_FALSE(levers.empty());
  ASSERT_TRUE(walk.Use(*levers.front(), levers.front()->node().position()));
  RoomScenario* scenario = bossRoom->scenario();
  ASSERT_NE(scenario, nullptr);
  for (int frame = 0; frame < 120 && !scenario->boss(); ++frame) walk.Step();
  ASSERT_NE(scenario->boss(), nullptr) << "the boss came";
  ASSERT_TRUE(walk.ClearRoom(180 * 60)) << "the boss falls";
  EXPECT_TRUE(scenario->completed());
  // Down the stairs.
  Portal* down = bossRoom->FindPortal(Destination::Down);
  ASSERT_NE(down, nullptr);
  ASSERT_TRUE(walk.Use(*down, down->node().position()));
  // The floor scene loads anew for the second floor (the old rooms are gone: no pointer compared).
  bool arrived = false;
  for (int frame = 0; frame < 20 * 60 && !arrived; ++frame) {
    walk.Step();
    arrived = walk.floorIndex() == 1 && walk.ready() && walk.level().currentRoom();
  }
  ASSERT_TRUE(arrived) << "the hero is on the second floor";
  EXPECT_EQ(walk.level().currentRoom()->GetHero(), &walk.hero().node());
  for (const auto& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace lf
