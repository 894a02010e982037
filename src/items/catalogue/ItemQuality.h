// Quality grades of items and the enumerations of the item model whose values are part of the
// stored game and of the screens' interface.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace lf {

// Equipment rolls White to Orange; coins report Yellow.
enum class ItemQuality : int { White = 0, Green = 1, Violet = 2, Orange = 3, Yellow = 4 };
inline constexpr int ITEM_QUALITY_COUNT = 5;

// Where a piece of equipment is worn; the value is the hero's equipment slot index for new heroes.
enum class EquipmentSlot : int { Head = 0, MainHand = 1, Hand = 2, Body = 3 };

enum class WeaponType : int { UnArmed = 0, OneHanded = 1, TwoHanded = 2 };

// The enumeration's own name ("Green"); it is also the localisation tag of the quality word.
std::string_view QualityName(ItemQuality quality);
std::optional<ItemQuality> ParseQuality(std::string_view name);
std::string_view SlotName(EquipmentSlot slot);
std::string_view WeaponTypeName(WeaponType type);

}  // namespace lf
