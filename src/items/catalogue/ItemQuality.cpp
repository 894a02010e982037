/*
 * Converts quality, slot and weapon type values to text, and quality names back to values. Unknown
 * values get a default name, while an unknown quality name yields nullopt, so the caller can tell
 * bad text from White.
 */
#include "items/catalogue/ItemQuality.h"

namespace lf {
namespace {

// The order must follow ItemQuality's integer values, as both quality lookups index by them.
constexpr std::array<std::string_view, ITEM_QUALITY_COUNT> QUALITY_NAMES{"White", "Green", "Violet", "Orange", "Yellow"};

}  // namespace

std::string_view QualityName(ItemQuality quality) {
  const int index = static_cast<int>(quality);
  return index >= 0 && index < ITEM_QUALITY_COUNT ? QUALITY_NAMES[static_cast<std::size_t>(index)] : "White";
}

std::optional<ItemQuality> ParseQuality(std::string_view name) {
  for (int i = 0; i < ITEM_QUALITY_COUNT; ++i) {
    // The match is exact, including upper and lower case.
    if (QUALITY_NAMES[static_cast<std::size_t>(i)] == name) return static_cast<ItemQuality>(i);
  }
  return std::nullopt;
}

std::string_view SlotName(EquipmentSlot slot) {
  switch (slot) {
    case EquipmentSlot::Head: return "Head";
    case EquipmentSlot::MainHand: return "MainHand";
    case EquipmentSlot::Hand: return "Hand";
    case EquipmentSlot::Body: return "Body";
  }
  // Reached only by a value outside the listed enumerators, such as one cast from an integer.
  return "MainHand";
}

std::string_view WeaponTypeName(WeaponType type) {
  switch (type) {
    case WeaponType::UnArmed: return "UnArmed";
    case WeaponType::OneHanded: return "OneHanded";
    case WeaponType::TwoHanded: return "TwoHanded";
  }
  return "UnArmed";
}

}  // namespace lf
