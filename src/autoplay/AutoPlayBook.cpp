// The scripted player's bookkeeping.
#include "autoplay/AutoPlayBook.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "autoplay/AutoPlayShop.h"
#include "autoplay/AutoPlayWalker.h"
#include "core/save/GameResources.h"
#include "game/player/PlayerController.h"
#include "hero/controller/HeroController.h"
#include "level/elements/Door.h"
#include "level/rooms/Room.h"
#include "platform/scene/Runtime.h"
#include "platform/store/KeyValueStore.h"
#include "scenarios/base/RoomScenario.h"
#include "scenarios/boss/BossRoomScenario.h"
#include "scenarios/combat/UniversalRoomScenario.h"
#include "scenarios/combat/WavesRoomScenario.h"
#include "scenarios/quest/QuestScenario.h"
#include "units/combat/UnitController.h"

namespace lf {
namespace {

// Casts are tried in this order and the first that fits names the room, so a class deriving from
// one tested earlier would take the earlier name. A scenario that fits none of them is "plain",
// while "none" means the room has no scenario.
std::string ScenarioKind(const RoomScenario* scenario) {
  if (!scenario) return "none";
  if (dynamic_cast<const WavesRoomScenario*>(scenario)) return "waves";
  if (dynamic_cast<const UniversalRoomScenario*>(scenario)) return "universal";
  if (dynamic_cast<const BossRoomScenario*>(scenario)) return "boss";
  if (dynamic_cast<const QuestScenario*>(scenario)) return "quest";
  return "plain";
}

}  // namespace

// The options are kept by reference, so the caller's struct must outlive the book. The store is
// read once, here: a book built after a new game had already saved would report that game as
// continued.
AutoPlayBook::AutoPlayBook(Runtime& runtime, const AutoPlayOptions& options) : runtime_(runtime), options_(options) {
  report_.seed = options.seed;
  // A stored game at the start is continued by the scene drivers.
  report_.continued = !runtime.store().GetString(GameResources::DATA_KEY).empty();
}

// The first outcome stands and later calls change nothing, so Check may run on every frame after
// the end. Only a softlock goes on to record the hero's surroundings; without a player or hero it
// still keeps the scene, floor and target.
void AutoPlayBook::Finish(AutoPlayOutcome outcome, std::string detail, PlayerController* player) {
  if (finished()) return;
  report_.outcome = outcome;
  report_.detail = std::move(detail);
  if (outcome != AutoPlayOutcome::Softlock) return;
  AutoPlaySoftlock lock;
  lock.scene = runtime_.activeSceneName();
  // Reports count floors from 1, so index 2 is written as floor 3, and 0 stands for the town or
  // the time before a game.
  lock.floor = floorIndex_ >= 0 ? floorIndex_ + 1 : 0;
  lock.target = target_;
  if (HeroController* hero = player ? player->hero() : nullptr) {
    lock.position = hero->position();
    if (auto* room = dynamic_cast<Room*>(hero->location())) {
      lock.roomId = room->id();
      lock.roomType = room->data() ? static_cast<int>(room->data()->type) : -1;
      lock.scenarioCompleted = room->scenario() && room->scenario()->completed();
      lock.creatures = static_cast<int>(room->GetCreatures().size());
      for (const Door* door : room->GetDoors()) lock.lockedDoors += door->locked();
    }
  }
  report_.softlock = lock;
}

// The order matters: the floor and deaths are brought up to date first, then the floor's times,
// then the progress mark, and Check judges the result last. A frame that brings progress therefore
// resets the softlock clock before it is tested.
void AutoPlayBook::Observe(long frame, float gameTime, double wallSeconds, PlayerController* player) {
  gameTime_ = gameTime;
  const GameResources* resources = GameResources::Find(runtime_);
  HeroController* hero = player ? player->hero() : nullptr;
  // Before a game is started (the menu) the dungeon holds no hero yet.
  if (resources && !resources->data.dungeon().heroes.empty()) {
    const Data::Dungeon& dungeon = resources->data.dungeon();
    report_.kills = dungeon.statistic.kills;
    report_.chests = dungeon.statistic.chests;
    report_.rooms = dungeon.statistic.rooms;
    report_.playSeconds = dungeon.time;
    const int floor = dungeon.hero().location.level;
    // The saved location can name the new floor while another scene is still active, so a floor is
    // entered only once "Level" runs. A negative index is taken over in whatever scene is active.
    if (floor != floorIndex_ && (floor < 0 || runtime_.activeSceneName() == "Level")) {
      EnterFloor(floor, wallSeconds, player);
    }
  }
  if (hero) {
    report_.heroLevel = hero->stats().level();
    // Only the change from alive to dead counts, so a hero lying dead for many frames is one
    // death. With no hero the flag keeps its last value.
    if (heroWasAlive_ && !hero->alive()) {
      ++report_.deaths;
      NoteDeath(*player);
    }
    heroWasAlive_ = hero->alive();
  }
  report_.wallSeconds = wallSeconds;
  report_.frames = frame;
  // Time in the town goes to no floor, and the size check covers the frames before the first floor
  // has a line.
  if (floorLine_ < report_.floors.size() && floorIndex_ >= 0) {
    report_.floors[floorLine_].playSeconds = gameTime_ - floorPlay_;
    report_.floors[floorLine_].wallSeconds = wallSeconds - floorWall_;
  }
  const std::string progress = ProgressSignature(player);
  if (progress != progress_) {
    progress_ = progress;
    lastProgress_ = gameTime_;
  }
  Check(player);
}

// Sets the start marks from which Observe works out the floor's times. A negative index only
// stores the new place, leaving the lines and the deepest floor alone.
void AutoPlayBook::EnterFloor(int floorIndex, double wallSeconds, PlayerController* player) {
  floorIndex_ = floorIndex;
  if (floorIndex < 0) return;
  report_.deepestFloor = std::max(report_.deepestFloor, floorIndex + 1);
  HeroController* hero = player ? player->hero() : nullptr;
  floorPlay_ = gameTime_;
  floorWall_ = wallSeconds;
  // A floor entered again (after a death, from the town) goes on counting in its own line.
  for (std::size_t i = 0; i < report_.floors.size(); ++i) {
    if (report_.floors[i].floor != floorIndex + 1) continue;
    floorLine_ = i;
    // Moving the start back by the time already spent lets the plain subtraction in Observe carry
    // on: a floor with 300 s entered again at 1000 s starts at 700, so at 1010 s it shows 310.
    floorPlay_ -= report_.floors[i].playSeconds;
    floorWall_ -= report_.floors[i].wallSeconds;
    return;
  }
  AutoPlayFloor floor;
  floor.floor = floorIndex + 1;
  floor.heroLevel = hero ? hero->stats().level() : report_.heroLevel;
  floorLine_ = report_.floors.size();
  report_.floors.push_back(floor);
}

// Needs a player with a hero, which Observe has checked before calling. It runs on the frame the
// death is noticed, so the room, creatures and supplies are those found at that moment.
void AutoPlayBook::NoteDeath(PlayerController& player) {
  HeroController& hero = *player.hero();
  AutoPlayDeath death;
  death.floor = floorIndex_ >= 0 ? floorIndex_ + 1 : 0;
  death.heroLevel = hero.stats().level();
  death.potions = player.display().quickSlotCounts[0];
  death.food = player.display().quickSlotCounts[1];
  death.playSeconds = report_.playSeconds;
  for (const ItemInfo& item : AutoPlayShop::Cells(hero.inventory())) {
    if (item.equipFlag == EquipFlag::Equipped) death.lowestCondition = std::min(death.lowestCondition, item.condition);
  }
  if (auto* room = dynamic_cast<Room*>(hero.location())) {
    death.roomId = room->id();
    death.roomType = room->data() ? static_cast<int>(room->data()->type) : -1;
    death.scenario = ScenarioKind(room->scenario());
    std::vector<std::pair<float, std::string>> near;
    for (const UnitController* creature : room->GetCreatures()) {
      if (!creature || !creature->alive()) continue;
      ++death.creatures;
      near.emplace_back(FlatDistance(creature->position(), hero.position()), creature->node().name());
    }
    // Pairs sort by distance first and by name when distances are equal, so the first three
    // entries are the closest living creatures.
    std::sort(near.begin(), near.end());
    for (std::size_t i = 0; i < near.size() && i < 3; ++i) {
      death.nearest += (i ? ", " : "") + near[i].second;
    }
  }
  report_.deathLog.push_back(std::move(death));
}

// Joins everything that counts as progress into one string, and any difference from the last one
// restarts the softlock clock. The hero's position within a room is left out, so pacing about or
// pushing against a door is no progress.
std::string AutoPlayBook::ProgressSignature(PlayerController* player) const {
  std::string signature = runtime_.activeSceneName();
  const GameResources* resources = GameResources::Find(runtime_);
  if (resources && !resources->data.dungeon().heroes.empty()) {
    const Data::Dungeon& dungeon = resources->data.dungeon();
    const Data::Hero& hero = dungeon.hero();
    int items = 0;
    for (const auto& cell : hero.inventory.items) items += !Data::Inventory::IsFree(cell);
    signature += ':' + std::to_string(hero.location.level) + ':' + std::to_string(hero.location.id) + ':' +
                 std::to_string(dungeon.statistic.rooms) + ':' + std::to_string(dungeon.statistic.kills) + ':' +
                 std::to_string(dungeon.statistic.chests) + ':' + std::to_string(hero.money) + ':' +
                 std::to_string(hero.exp) + ':' + std::to_string(items);
  }
  HeroController* hero = player ? player->hero() : nullptr;
  if (hero) {
    // Injuries are rounded to thousandths, so a change from 0.2501 to 0.2504 leaves the string as
    // it was, while 0.250 to 0.252 shows as 250 to 252.
    signature += ':' + std::to_string(std::lround(hero->injury() * 1000.0f));
    if (auto* room = dynamic_cast<Room*>(hero->location())) {
      float injuries = 0.0f;
      for (const UnitController* creature : room->GetCreatures()) injuries += creature->injury();
      signature += ':' + std::to_string(room->GetCreatures().size()) + ':' + std::to_string(std::lround(injuries * 1000.0f));
    }
  }
  return signature;
}

// The first case that holds decides, so reaching the goal wins over a limit passed on the same
// frame.
void AutoPlayBook::Check(PlayerController* player) {
  const GameResources* resources = GameResources::Find(runtime_);
  const bool completed = runtime_.activeSceneName() == "Credits" ||
                         (resources && resources->data.dungeon().stage == Data::Dungeon::Stage::Completed);
  if (completed) {
    Finish(AutoPlayOutcome::Completed, "the final screen", player);
  } else if (options_.untilFloor > 0 && floorIndex_ >= options_.untilFloor) {
    Finish(AutoPlayOutcome::Completed, "floor " + std::to_string(options_.untilFloor) + " done", player);
  } else if (report_.deaths > options_.maxDeaths) {
    Finish(AutoPlayOutcome::GaveUp, std::to_string(report_.deaths) + " deaths", player);
  } else if (gameTime_ - lastProgress_ > options_.softlockSeconds) {
    Finish(AutoPlayOutcome::Softlock,
           "no progress for " + std::to_string(static_cast<int>(options_.softlockSeconds)) + " s while after " + target_,
           player);
  } else if (gameTime_ > options_.timeLimitSeconds) {
    Finish(AutoPlayOutcome::TimeLimit,
           "game time over " + std::to_string(static_cast<int>(options_.timeLimitSeconds)) + " s", player);
  }
}

}  // namespace lf
