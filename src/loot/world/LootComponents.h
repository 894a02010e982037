// Registers the component types of loot and pickups: "Item", "PickupItem", "Coin", "QuestItem",
// "Chest", "ChestQuest", "BreakableItem", "RandomItem", "Tip",
// "TipsDialogController", "SpawnItemEffect", "DropItemEffect",
// "BreakableItemEffect".
#pragma once

namespace lf {

class ComponentRegistry;

void RegisterLootComponents(ComponentRegistry& registry);

}  // namespace lf
