// Lets a scenario stage lock (true) and unlock (false) one of the room's doors.
#pragma once

#include "level/elements/Door.h"

namespace lf {

class RoomElementDoor : public RoomElement {
 public:
  Weak<Door> door;

  void SetStageTrigger(bool value) override {
    if (Door* target = door.Get()) target->Lock(value);
  }
  void Configure(const ComponentConfig& config) override;
};

}  // namespace lf
