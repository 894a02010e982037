// The town portal scroll.
#include "supplies/PortalScroll.h"

#include "core/scenes/Game.h"
#include "hero/controller/HeroController.h"
#include "items/catalogue/ItemConfig.h"
#include "level/rooms/Room.h"
#include "scenarios/base/RoomScenario.h"
#include "supplies/Supply.h"
#include "supplies/TeleportFlash.h"

namespace lf {

bool IsTeleportAvailable(const Room& room) {
  const RoomScenario* scenario = room.scenario();
  return !scenario || scenario->isTeleportAvailable();
}

bool PortalScroll::Use(HeroController& hero, const ItemConfig& item) {
  // The cast gives nullptr both without a location and for a location that is no Room.
  auto* room = dynamic_cast<Room*>(hero.location());
  if (!room) {
    Supply::SayLine(hero, item, NOT_IN_DUNGEON_LINE);
    return false;
  }
  if (!IsTeleportAvailable(*room)) {
    Supply::SayLine(hero, item, FORBIDDEN_LINE);
    return false;
  }
  TeleportFlash::Start(hero, *room, item.supply.teleportEffect, &PortalScroll::CarryToTown);
  return true;
}

// The order matters: the room's id and the hero's position are recorded while the room still
// stands, and the scenario is released before its room is removed. A missing save record or
// scenario only skips its own step; the town is loaded all the same.
void PortalScroll::CarryToTown(HeroController& hero, Room& room) {
  if (Data::Hero* data = hero.data()) data->location.TeleportToTown(room.id(), hero.position());
  if (RoomScenario* scenario = room.scenario()) scenario->Release();
  room.Remove();
  SceneLoader::LoadTown(hero.runtime());
}

}  // namespace lf
