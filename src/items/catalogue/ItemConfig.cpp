/*
 * Answers questions about a catalogue entry: its kind's name and group, the stats held in a copy's
 * data, the quality those stats amount to, and the wear of one step. Quality is not stored but
 * derived, from data text to stats to total points to grade. Whether equipment numbers exist,
 * rather than the kind, decides most of the equipment branches.
 */
#include "items/catalogue/ItemConfig.h"

#include <algorithm>

namespace lf {
namespace {

// Indexed by the enum's integer value, so the order must match ItemKind; both lookups below depend
// on it.
constexpr std::array<std::string_view, ITEM_KIND_COUNT> KIND_NAMES{
    "Coin",        "Weapon",         "Armor",        "Shield",             "HealthPotion", "Bandage",  "Food",
    "StatsElixir", "OblivionElixir", "PortalScroll", "RoomTeleportScroll", "RemoteNpc",    "QuestItem"};

}  // namespace

std::string_view KindName(ItemKind kind) {
  const int index = static_cast<int>(kind);
  return index >= 0 && index < ITEM_KIND_COUNT ? KIND_NAMES[static_cast<std::size_t>(index)] : "QuestItem";
}

std::optional<ItemKind> ParseKind(std::string_view name) {
  for (int i = 0; i < ITEM_KIND_COUNT; ++i) {
    if (KIND_NAMES[static_cast<std::size_t>(i)] == name) return static_cast<ItemKind>(i);
  }
  return std::nullopt;
}

bool IsEquipmentKind(ItemKind kind) {
  return kind == ItemKind::Weapon || kind == ItemKind::Armor || kind == ItemKind::Shield;
}

bool IsSupplyKind(ItemKind kind) {
  switch (kind) {
    case ItemKind::HealthPotion:
    case ItemKind::Bandage:
    case ItemKind::Food:
    case ItemKind::StatsElixir:
    case ItemKind::OblivionElixir:
    case ItemKind::PortalScroll:
    case ItemKind::RoomTeleportScroll:
    case ItemKind::RemoteNpc:
      return true;
    default:
      return false;
  }
}

std::optional<Data::Stats> ItemConfig::GetStats(const std::string& data) const {
  if (!isEquipment() || data.empty()) return std::nullopt;
  LoadResult<Data::Stats> stats = Data::Stats::Load(data);
  // Text that fails to load is treated like a copy without bonuses, so GetQualityOfData rates such
  // equipment White.
  if (!stats) return std::nullopt;
  return *stats.value;
}

ItemQuality ItemConfig::GetQuality(int points) const {
  if (kind == ItemKind::Coin) return ItemQuality::Yellow;
  if (!isEquipment() || points <= 0) return ItemQuality::White;
  const int perGrade = equipment->stats.points;
  // With 3 points per grade, 7 points give quotient 2. A total of 2 gives 0, raised to 1, and 12
  // gives 4, lowered to 3. The zero check avoids a division by zero and leads to grade 1.
  const int quotient = perGrade > 0 ? points / perGrade : 0;
  return static_cast<ItemQuality>(std::clamp(quotient, 1, 3));
}

ItemQuality ItemConfig::GetQualityOfData(const std::string& data) const {
  const std::optional<Data::Stats> stats = GetStats(data);
  return GetQuality(stats ? stats->points() : 0);
}

std::string ItemConfig::Generate(Random& random, ItemQuality minQuality) const {
  if (!isEquipment()) return {};
  return equipment->stats.Generate(random, minQuality);
}

float ItemConfig::WearStep() const {
  // The negated comparison also catches NaN. A durability of 20 gives 0.05 per step.
  if (!isEquipment() || !(equipment->durability > 0.0f)) return 1.0f;
  return 1.0f / equipment->durability;
}

}  // namespace lf
