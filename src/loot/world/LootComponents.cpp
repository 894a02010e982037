/*
 * Ties each loot component class to the string name it is registered under. Derived types have
 * entries of their own beside their bases, as ChestQuest has beside Chest, so a new component
 * needs its own line here. The names are separate literals, so renaming a class does not change
 * them.
 */
#include "loot/world/LootComponents.h"

#include "loot/effects/DropItemEffect.h"
#include "loot/effects/SpawnItemEffect.h"
#include "loot/world/Chest.h"
#include "loot/world/PickupItem.h"
#include "loot/world/RandomItem.h"
#include "loot/world/Tip.h"
#include "platform/scene/ComponentRegistry.h"

namespace lf {

void RegisterLootComponents(ComponentRegistry& registry) {
  registry.Register<Item>("Item");
  registry.Register<PickupItem>("PickupItem");
  registry.Register<Coin>("Coin");
  registry.Register<QuestItem>("QuestItem");
  registry.Register<Chest>("Chest");
  registry.Register<ChestQuest>("ChestQuest");
  registry.Register<BreakableItem>("BreakableItem");
  registry.Register<RandomItem>("RandomItem");
  registry.Register<Tip>("Tip");
  registry.Register<TipsDialogController>("TipsDialogController");
  registry.Register<SpawnItemEffect>("SpawnItemEffect");
  registry.Register<DropItemEffect>("DropItemEffect");
  registry.Register<BreakableItemEffect>("BreakableItemEffect");
}

}  // namespace lf
