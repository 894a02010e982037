// The town portal scroll: from a dungeon room whose scenario lets the hero teleport it carries the
// hero to the town, remembering this floor, room and spot so that the town's portal leads back.
// Elsewhere the hero says why not: line 0 in a room that holds the magic back (a fight going on,
// a quest room), line 1 outside the dungeon; the scroll is then kept.
#pragma once

namespace lf {

class HeroController;
class Room;
struct ItemConfig;

struct PortalScroll {
  static constexpr int FORBIDDEN_LINE = 0;
  static constexpr int NOT_IN_DUNGEON_LINE = 1;

  // True (used up) when the flash started.
  static bool Use(HeroController& hero, const ItemConfig& item);
  // The move to town at the moment the flash carries the hero off: the save record's location
  // records the teleport (this room's id, the hero's position), the room's scenario writes its
  // state, the room goes and "Town" is loaded.
  static void CarryToTown(HeroController& hero, Room& room);
};

// Whether the hero may teleport out of the room: a room without scenario always lets him.
bool IsTeleportAvailable(const Room& room);

}  // namespace lf
