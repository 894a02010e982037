// The hero's use of supplies: a component on the hero's node through which HeroController uses
// what the inventory hands it (HeroInventoryHost::UseSupply).
#pragma once

#include "hero/controller/HeroController.h"
#include "platform/scene/Component.h"

namespace lf {

class ComponentRegistry;

class HeroSupplies : public Component, public HeroController::SupplyUser {
 public:
  // Whether the item was used up, and whether it started something in the world (the inventory
  // screen closes then, even when the item was kept).
  HeroInventoryHost::SupplyUse Use(HeroController& hero, const ItemConfig& item) override;
};

// "HeroSupplies".
void RegisterSupplyComponents(ComponentRegistry& registry);

}  // namespace lf
