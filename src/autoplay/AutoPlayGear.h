// What the scripted player thinks of items: which supplies it wants, which finds beat what it wears,
// and what it keeps back for repairs. Plain decisions over the records the screens show.
#pragma once

#include <optional>
#include <vector>

#include "hero/inventory/ItemInfo.h"

namespace lf {

class ItemsResources;

enum class SupplyKind { None, Potion, Food, PortalScroll };

SupplyKind SupplyKindOf(const ItemInfo& item);

// How many of each supply the player carries before it goes down.
struct SupplyWants {
  int potions = 4;
  int food = 3;
  int portalScrolls = 1;
};

// The supply to buy next given what is carried: the first two potions, two food, a portal scroll,
// then the rest of the potions and food; nothing when the wants are met.
std::optional<SupplyKind> NextSupply(const std::vector<ItemInfo>& carried, const SupplyWants& wants = {});

// The worth of an equipment piece: its stat points and the catalogue's damage and armour.
float GearValue(const ItemInfo& item, const ItemsResources* resources);
// An unworn piece that beats the piece worn in its place (or fills an empty place) and is not
// nearly broken; a two-handed weapon against the worn weapon and shield together, and no shield
// beside a worn two-handed weapon. Without a catalogue nothing is better.
bool IsBetterFind(const ItemInfo& item, const std::vector<ItemInfo>& carried, const ItemsResources* resources);
// The trader's piece worth buying: of those the coins pay for (`spare`), the one that beats the
// piece worn in its place by the most (or fills an empty place); its cell, or nothing.
std::optional<int> BestGearBuy(const std::vector<ItemInfo>& stock, const std::vector<ItemInfo>& carried,
                               const ItemsResources* resources, int spare);
// Coins kept back at the trader: what the smith would take for the worn pieces, and a little more.
int RepairReserve(const std::vector<ItemInfo>& carried);
// A worn piece whose condition is below this goes to the smith.
constexpr float REPAIR_BELOW = 0.6f;
// A worn piece below this sends the player home when it can.
constexpr float NEAR_BROKEN = 0.15f;

}  // namespace lf
