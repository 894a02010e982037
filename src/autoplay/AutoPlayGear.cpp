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
  for (const ItemInfo& other : carried) {
    if (other.equipFlag != EquipFlag::Equipped) continue;
    const EquipmentConfig* worn = EquipmentOf(other, resources);
    if (worn && worn->slot == equipment->slot) return GearValue(item, resources) > GearValue(other, resources);
  }
  return true;  // the place is empty
}

int RepairReserve(const std::vector<ItemInfo>& carried) {
  int reserve = RESERVE_EXTRA;
  for (const ItemInfo& item : carried) {
    if (item.equipFlag == EquipFlag::Equipped) reserve += item.repairPrice;
  }
  return reserve;
}

}  // namespace lf
