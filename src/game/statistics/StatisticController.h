// The counters of a game on a floor: kills, opened chests, rooms discovered and traps set off,
// counted into the game's Data::Statistic by listening to the room the hero is in. Installed as
// the floor driver's LevelStatistics service by the "Level" scene.
#pragma once

#include <vector>

#include "core/data/Data.h"
#include "level/controller/LevelStatistics.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class Item;
class Room;
class RoomScenario;
class UnitController;

class StatisticController : public Component, public LevelStatistics {
 public:
  // Binds the counters of the game in play.
  void Init(Data::Statistic& statistic) override;
  // Counts in room from now on (the previous room's listeners are dropped): its creatures' deaths,
  // its chests' removal, and, when its scenario is created, the room itself if its record was not
  // yet visited (so a room counts once, at its first entry, whether reached by a door, a portal or
  // the room teleport) and every firing of a universal room's trap. Call before the room is
  // initialised, so that the scenario's creation is seen.
  void SetRoom(Room& room) override;

  const Data::Statistic* statistic() const { return data_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnCreatureAdded(UnitController& creature);
  void OnItemAdded(Item& item);
  void OnScenarioInitiated(const Room& room, RoomScenario& scenario);
  void Count(int Data::Statistic::*counter);

  // Owned by the save tree, which outlives the floor scene.
  Data::Statistic* data_ = nullptr;
  SubscriptionSet roomSubscriptions_;
  // One per creature or chest followed; dropped when it has counted, so a second death counts nothing.
  std::vector<Subscription> followed_;
};

}  // namespace lf
