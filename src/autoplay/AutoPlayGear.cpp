// What the scripted player thinks of items.
#include "autoplay/AutoPlayGear.h"

#include <algorithm>
#include <string_view>

#include "items/catalogue/ItemsResources.h"

namespace lf {
namespace {

constexpr float USABLE_CONDITION = 0.2f;  // a find below this is not worth wearing
constexpr int RESERVE_EXTRA = 10;

const EquipmentConfig* EquipmentOf(const ItemInfo& item, const ItemsResources* resources) {
  const ItemConfig* config = resources ? resources->FindItemByName(item.name) : nullptr;
  return config && config->isEquipment() ? &*config->equipment : nullptr;
}

int Count(const std::vector<ItemInfo>& carried, SupplyKind kind) {
  int count = 0;
  for (const ItemInfo& item : carried) count += SupplyKindOf(item) == kind;
  return count;
}

}  // namespace

SupplyKind SupplyKindOf(const ItemInfo& item) {
  if (item.equipFlag != EquipFlag::NonEquipable) return SupplyKind::None;
  const std::string_view name = item.name;
  if (name.starts_with("ItemPotion")) return SupplyKind::Potion;
  if (name.starts_with("ItemFood")) return SupplyKind::Food;
  if (name == "ItemScrollPortal") return SupplyKind::PortalScroll;
  return SupplyKind::None;
}

std::optional<SupplyKind> NextSupply(const std::vector<ItemInfo>& carried, const SupplyWants& wants) {
  const int potions = Count(carried, SupplyKind::Potion);
  const int food = Count(carried, SupplyKind::Food);
  if (potions < std::min(2, wants.potions)) return SupplyKind::Potion;
  if (food < std::min(2, wants.food)) return SupplyKind::Food;
  if (Count(carried, SupplyKind::PortalScroll) < wants.portalScrolls) return SupplyKind::PortalScroll;
  if (potions < wants.potions) return SupplyKind::Potion;
  if (food < wants.food) return SupplyKind::Food;
  return std::nullopt;
}

float GearValue(const ItemInfo& item, const ItemsResources* resources) {
  const EquipmentConfig* equipment = EquipmentOf(item, resources);
  const float base = equipment ? equipment->damage + equipment->armor : 0.0f;
  return base + static_cast<float>(item.stats.points());
}

bool IsBetterFind(const ItemInfo& item, const std::vector<ItemInfo>& carried, const ItemsResources* resources) {
  const EquipmentConfig* equipment = EquipmentOf(item, resources);
  if (item.equipFlag != EquipFlag::Unequipped || !equipment || item.condition < USABLE_CONDITION) return false;
  // A two-handed weapon takes both hands: it is weighed against the worn weapon and shield
  // together, and no shield beats an empty off hand beside a worn two-handed weapon (else the two
  // would be put on in turn for ever).
  const bool twoHanded = equipment->slot == EquipmentSlot::MainHand && equipment->type == WeaponType::TwoHanded;
  bool placeWorn = false;
  float worn = 0.0f;
  for (const ItemInfo& other : carried) {
    if (other.equipFlag != EquipFlag::Equipped) continue;
    const EquipmentConfig* place = EquipmentOf(other, resources);
    if (!place) continue;
    const bool mainHandTwoHanded = place->slot == EquipmentSlot::MainHand && place->type == WeaponType::TwoHanded;
    if (equipment->slot == EquipmentSlot::Hand && mainHandTwoHanded) return false;
    if (place->slot == equipment->slot || (twoHanded && place->slot == EquipmentSlot::Hand)) {
      placeWorn = true;
      worn += GearValue(other, resources);
    }
  }
  return !placeWorn || GearValue(item, resources) > worn;  // an empty place is always filled
}

std::optional<int> BestGearBuy(const std::vector<ItemInfo>& stock, const std::vector<ItemInfo>& carried,
                               const ItemsResources* resources, int spare) {
  std::optional<int> best;
  float bestGain = 0.0f;
  for (ItemInfo item : stock) {
    const EquipmentConfig* equipment = EquipmentOf(item, resources);
    if (!equipment || item.price > spare) continue;
    // The trader's piece as it would lie in the backpack once bought.
    item.equipFlag = EquipFlag::Unequipped;
    if (!IsBetterFind(item, carried, resources)) continue;
    // Against the best piece for that place already owned: the worn one, or a find (just bought)
    // not put on yet.
    float owned = 0.0f;
    bool matched = false;
    for (const ItemInfo& other : carried) {
      const EquipmentConfig* place = EquipmentOf(other, resources);
      if (!place || place->slot != equipment->slot || other.equipFlag == EquipFlag::NonEquipable) continue;
      if (other.equipFlag == EquipFlag::Unequipped && !IsBetterFind(other, carried, resources)) continue;
      owned = std::max(owned, GearValue(other, resources));
      matched = true;
    }
    const float gain = GearValue(item, resources) - owned;
    if (matched && gain <= 0.0f) continue;
    if (!best || gain > bestGain) best = item.slot, bestGain = gain;
  }
  return best;
}

int RepairReserve(const std::vector<ItemInfo>& carried) {
  int reserve = RESERVE_EXTRA;
  for (const ItemInfo& item : carried) {
    if (item.equipFlag == EquipFlag::Equipped) reserve += item.repairPrice;
  }
  return reserve;
}

}  // namespace lf
