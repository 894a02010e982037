// The flash both scrolls start at the hero's feet: when it opens the hero vanishes (Teleport), when
// it carries him off the scroll's own move runs. The moves are skipped once the room the hero read
// the scroll in is gone or the hero has died meanwhile, so a second scroll read during the flash,
// or a poison that kills, cannot carry anyone twice or carry the dead.
#pragma once

#include <functional>
#include <string>

namespace lf {

class HeroController;
class Room;

struct TeleportFlash {
  using CarryOff = std::function<void(HeroController& hero, Room& room)>;

  // Starts the effect template `effect` at the hero's position. A template that is missing or has
  // no TeleportEffect is a content error: it is logged and the hero is carried off at once.
  static void Start(HeroController& hero, Room& room, const std::string& effect, CarryOff carryOff);
};

}  // namespace lf
