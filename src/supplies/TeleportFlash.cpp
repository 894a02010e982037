// The scrolls' teleport flash and its two moments.
#include "supplies/TeleportFlash.h"

#include <glm/gtc/quaternion.hpp>

#include "hero/controller/HeroController.h"
#include "level/rooms/Room.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "presentation/fx/TeleportEffect.h"

namespace lf {

// Splits a scroll's teleport into two callbacks, one that makes the hero vanish and one that runs
// the scroll's own move, and gives both to a flash created at the hero's position. They run later,
// so they hold weak handles and check hero and room at that moment. Without a flash they run at
// once, in the same order.
void TeleportFlash::Start(HeroController& hero, Room& room, const std::string& effect, CarryOff carryOff) {
  Weak<HeroController> weakHero(&hero);
  Weak<Room> weakRoom(&room);
  auto open = [weakHero] {
    HeroController* h = weakHero.Get();
    if (h && h->alive()) h->Teleport();
  };
  auto carry = [weakHero, weakRoom, carryOff = std::move(carryOff)] {
    HeroController* h = weakHero.Get();
    Room* r = weakRoom.Get();
    if (!h || !r || !h->alive() || r->node().destroying()) return;
    carryOff(*h, *r);
  };
  Runtime& runtime = hero.runtime();
  TeleportEffect* flash = effect.empty() ? nullptr
                                         : Effect::Instantiate<TeleportEffect>(runtime, effect, hero.position(),
                                                                              glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (!flash) {
    Log::Error("Teleport effect '" + effect + "' not found: the hero is carried off at once");
    open();
    carry();
    return;
  }
  // Moved only after the fallback has returned, so neither path calls an emptied callback.
  flash->Init(std::move(open), std::move(carry), &room.node());
}

}  // namespace lf
