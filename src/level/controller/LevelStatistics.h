// What the floor driver asks of the statistics counter: the record it counts into and the room
// whose kills, chests, traps and visit it counts.
#pragma once

#include "core/data/Data.h"

namespace lf {

class Room;

class LevelStatistics {
 public:
  virtual ~LevelStatistics() = default;
  virtual void Init(Data::Statistic& statistic) = 0;
  virtual void SetRoom(Room& room) = 0;
};

}  // namespace lf
