// Dispatch of a supply's use on its kind.
#include "supplies/Supply.h"

#include <cassert>

#include "hero/controller/HeroController.h"
#include "items/catalogue/ItemConfig.h"
#include "supplies/PortalScroll.h"
#include "supplies/RemoteNpc.h"
#include "supplies/RoomTeleportScroll.h"
#include "supplies/SupplyKinds.h"

namespace lf {

// Routes a catalogue entry to the use function of its kind and passes that function's answer back,
// so each kind keeps its own rules and this class holds nothing but a reference to the entry. The
// assert guards the constructor's precondition in debug builds; with NDEBUG it is gone, and Use
// simply refuses a kind its switch does not list. The phrase helpers are static and need no
// Supply.
Supply::Supply(const ItemConfig& item) : item_(item) { assert(item.isSupply() && "only supplies are used this way"); }

bool Supply::interactive() const {
  return item_.kind == ItemKind::PortalScroll || item_.kind == ItemKind::RoomTeleportScroll;
}

bool Supply::Use(HeroController& hero) const {
  switch (item_.kind) {
    case ItemKind::HealthPotion:
      return HealthPotion::Use(hero, item_);
    case ItemKind::Bandage:
      return Bandage::Use(hero, item_);
    case ItemKind::Food:
      return Food::Use(hero, item_);
    case ItemKind::StatsElixir:
      return StatsElixir::Use(hero, item_);
    case ItemKind::OblivionElixir:
      return OblivionElixir::Use(hero, item_);
    case ItemKind::PortalScroll:
      return PortalScroll::Use(hero, item_);
    case ItemKind::RoomTeleportScroll:
      return RoomTeleportScroll::Use(hero, item_);
    case ItemKind::RemoteNpc:
      return RemoteNpc::Use(hero, item_);
    default:
      // A false answer leaves the item in its cell.
      return false;
  }
}

std::string Supply::Phrase(const ItemConfig& item, std::size_t index) {
  // With two phrases, index 1 gives the second and index 2 gives "".
  return index < item.phrases.size() ? item.phrases[index] : std::string();
}

void Supply::SayLine(HeroController& hero, const ItemConfig& item, std::size_t index) {
  const std::string tag = Phrase(item, index);
  if (!tag.empty()) hero.SayTag(tag);
}

}  // namespace lf
