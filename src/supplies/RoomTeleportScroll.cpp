// The room teleport scroll.
#include "supplies/RoomTeleportScroll.h"

#include <vector>

#include "hero/controller/HeroController.h"
#include "items/catalogue/ItemConfig.h"
#include "level/rooms/DungeonDataProvider.h"
#include "level/rooms/Room.h"
#include "platform/random/Random.h"
#include "platform/scene/Runtime.h"
#include "scenarios/base/RoomScenario.h"
#include "supplies/PortalScroll.h"
#include "supplies/Supply.h"
#include "supplies/TeleportFlash.h"

namespace lf {

Data::Room* RoomTeleportScroll::FindRoomToTeleport(DungeonDataProvider& dungeon, std::span<const Data::Room::Type> types,
                                                   Random& random) {
  const std::vector<Data::Room*> rooms = dungeon.FindRooms(types);
  if (rooms.empty()) return nullptr;
  std::vector<Data::Room*> unvisited;
  for (Data::Room* room : rooms) {
    if (!room->visited) unvisited.push_back(room);
  }
  // If only B of the rooms A, B and C was visited, the pool is A and C; once all three were, it is
  // all three again.
  const std::vector<Data::Room*>& pool = unvisited.empty() ? rooms : unvisited;
  return pool[static_cast<std::size_t>(random.Range(0, static_cast<int>(pool.size())))];
}

bool RoomTeleportScroll::Use(HeroController& hero, const ItemConfig& item) {
  auto* room = dynamic_cast<Room*>(hero.location());
  if (!room) {
    Supply::SayLine(hero, item, NOT_IN_DUNGEON_LINE);
    return false;
  }
  DungeonDataProvider* dungeon = room->dungeon();
  const std::vector<Data::Room::Type>& types = item.supply.types;
  // The target is drawn before permission is checked. A floor without a matching room therefore
  // gives NO_ROOM_LINE even where teleporting is forbidden, and a forbidden attempt still spends a
  // random draw.
  Data::Room* target = dungeon ? FindRoomToTeleport(*dungeon, types, hero.runtime().random()) : nullptr;
  if (!target) {
    Supply::SayLine(hero, item, NO_ROOM_LINE);
    return false;
  }
  if (!IsTeleportAvailable(*room)) {
    Supply::SayLine(hero, item, FORBIDDEN_LINE);
    return false;
  }
  // The callback copies the id and the list of types, so it depends neither on this record pointer
  // nor on the item staying alive until the flash calls it.
  const int targetId = target->id;
  TeleportFlash::Start(hero, *room, item.supply.teleportEffect, [types, targetId](HeroController&, Room& from) {
    DungeonDataProvider* floor = from.dungeon();
    if (!floor) return;
    // The record is looked up again: only a room of this floor is a target.
    for (Data::Room* record : floor->FindRooms(types)) {
      if (record->id != targetId) continue;
      // Released only once the target is found again, and before the move, while the hero's
      // current room is still the one being left.
      if (RoomScenario* scenario = from.scenario()) scenario->Release();
      floor->TeleportToRoom(*record);
      return;
    }
  });
  return true;
}

}  // namespace lf
