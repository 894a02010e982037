// The counters of a game on a floor.
#include "game/statistics/StatisticController.h"

#include <memory>

#include "level/rooms/Room.h"
#include "loot/world/Chest.h"
#include "loot/world/LocationItems.h"
#include "platform/scene/Runtime.h"
#include "scenarios/base/RoomScenario.h"
#include "scenarios/combat/UniversalRoomScenario.h"
#include "units/combat/UnitController.h"

namespace lf {

// Turns events of the current room into counts of kills, chests, rooms and traps in a statistic
// record. Init supplies the record, and until then Count drops what it is told. SetRoom moves the
// listening to another room: creatures and chests are followed one by one in followed_, the room's
// own events and its traps in roomSubscriptions_. While alive, the component is offered as the
// LevelStatistics service.
void StatisticController::Awake() { runtime().SetService<LevelStatistics>(this); }

void StatisticController::OnDestroy() {
  // Withdraws the service only if it is still this instance, so one registered later by another is
  // left in place.
  if (runtime().Service<LevelStatistics>() == static_cast<LevelStatistics*>(this)) {
    runtime().SetService<LevelStatistics>(nullptr);
  }
}

// Only the address is kept, so the record must stay alive and in place for as long as events can
// be counted.
void StatisticController::Init(Data::Statistic& statistic) { data_ = &statistic; }

void StatisticController::SetRoom(Room& room) {
  // Both lists are emptied first, so that events from the previous room no longer count.
  roomSubscriptions_.Clear();
  followed_.clear();
  roomSubscriptions_.Add(
      room.onCreatureAdded.Subscribe([this](UnitController& creature) { OnCreatureAdded(creature); }));
  roomSubscriptions_.Add(LocationItems::Of(room).onItemAdded.Subscribe([this](Item& item) { OnItemAdded(item); }));
  Weak<Room> weakRoom(&room);
  roomSubscriptions_.Add(room.onScenarioInitiated.Subscribe([this, weakRoom](RoomScenario& scenario) {
    if (const Room* current = weakRoom.Get()) OnScenarioInitiated(*current, scenario);
  }));
}

void StatisticController::Count(int Data::Statistic::*counter) {
  if (data_) data_->*counter += 1;
}

void StatisticController::OnCreatureAdded(UnitController& creature) {
  // The subscription lives in followed_; the handler finds it again by its index to drop it.
  const std::size_t index = followed_.size();
  followed_.emplace_back();
  followed_[index] = creature.onDied.Subscribe([this, index](UnitController&) {
    // The entry is emptied but not erased, because erasing would shift the later entries whose
    // handlers hold their own index.
    if (index < followed_.size()) followed_[index].Reset();
    Count(&Data::Statistic::kills);
  });
}

void StatisticController::OnItemAdded(Item& item) {
  if (!dynamic_cast<Chest*>(&item)) return;
  const std::size_t index = followed_.size();
  followed_.emplace_back();
  followed_[index] = item.onRemove.Subscribe([this, index](Item&) {
    if (index < followed_.size()) followed_[index].Reset();
    Count(&Data::Statistic::chests);
  });
}

void StatisticController::OnScenarioInitiated(const Room& room, RoomScenario& scenario) {
  // The flag is read when the scenario starts, so a room counts only if it has not been marked
  // visited by then; returning to it adds nothing.
  if (const Data::Room* record = room.data(); record && !record->visited) Count(&Data::Statistic::rooms);
  if (auto* universal = dynamic_cast<UniversalRoomScenario*>(&scenario)) {
    // Kept with the room's subscriptions, so the next SetRoom drops it too.
    roomSubscriptions_.Add(
        universal->onTrapTriggered.Subscribe([this](UniversalRoomScenario&) { Count(&Data::Statistic::traps); }));
  }
}

}  // namespace lf
