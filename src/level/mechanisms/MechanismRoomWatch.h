// How a mechanism stops calling out once its room goes: it watches the room's removal and, from
// then on, drops the callbacks it was given, so an animation that ends while the room is being
// destroyed, or a trap that would fire in that frame, never reaches a released scenario.
#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Weak.h"

namespace lf {

class Component;
class Location;

// The nearest Location among the node's ancestors (the room a template element stands in), or
// nothing for an element placed outside any location.
Location* OwningLocation(const Component& element);

class MechanismRoomWatch {
 public:
  // Watches `room` (may be null: then the element is never counted as left).
  void Watch(Location* room);
  // The room was removed (or destroyed) since Watch.
  bool left() const { return watching_ && (removed_ || !room_); }
  Location* room() const { return room_.Get(); }

 private:
  Weak<Location> room_;
  Subscription subscription_;
  bool watching_ = false;
  bool removed_ = false;
};

}  // namespace lf
