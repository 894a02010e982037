/*
 * Finds the room around an element and records when that room is removed.
 */
#include "level/mechanisms/MechanismRoomWatch.h"

#include "level/rooms/Location.h"
#include "platform/scene/Node.h"

namespace lf {

Location* OwningLocation(const Component& element) {
  for (Node* node = element.node().parent(); node; node = node->parent()) {
    if (auto* location = node->GetComponent<Location>()) return location;
  }
  return nullptr;
}

void MechanismRoomWatch::Watch(Location* room) {
  room_ = room;
  removed_ = false;
  watching_ = room != nullptr;
  // The handler captures this, so the watch must stay at the same address while subscribed.
  subscription_ = room ? room->onRemove.Subscribe([this](Location&) { removed_ = true; }) : Subscription();
}

}  // namespace lf
