// The hero's use of supplies.
#include "supplies/HeroSupplies.h"

#include "items/catalogue/ItemConfig.h"
#include "platform/scene/ComponentRegistry.h"
#include "supplies/Supply.h"

namespace lf {

// An item that is no supply gets the default result. Otherwise both flags come from Supply, and
// interactive is filled in even when Use returned false.
HeroInventoryHost::SupplyUse HeroSupplies::Use(HeroController& hero, const ItemConfig& item) {
  if (!item.isSupply()) return {};
  const Supply supply(item);
  HeroInventoryHost::SupplyUse use;
  use.used = supply.Use(hero);
  use.interactive = supply.interactive();
  return use;
}

void RegisterSupplyComponents(ComponentRegistry& registry) { registry.Register<HeroSupplies>("HeroSupplies"); }

}  // namespace lf
