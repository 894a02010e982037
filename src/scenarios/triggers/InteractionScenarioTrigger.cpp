/*
 * Fires on use and rechecks interactable() first, so a repeated Interact after firing does
 * nothing.
 */
#include "scenarios/triggers/InteractionScenarioTrigger.h"

#include "level/rooms/Room.h"

namespace lf {

void InteractionScenarioTrigger::Init(Room& room, Callback callback) {
  ScenarioTrigger::Init(room, std::move(callback));
  room.AddElement(*this);
}

void InteractionScenarioTrigger::Interact(Node& /*hero*/) {
  if (interactable()) Trigger();
}

}  // namespace lf
