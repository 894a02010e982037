// The records through which screens see the hero's items and stats.
#pragma once

#include <string>

#include "core/data/Data.h"
#include "items/catalogue/ItemQuality.h"

namespace lf {

enum class EquipFlag : int { NonEquipable = 0, Unequipped = 1, Equipped = 2 };

// One inventory slot described to a screen. Every producer starts from this default record.
struct ItemInfo {
  int slot = -1;
  std::string name;
  EquipFlag equipFlag = EquipFlag::NonEquipable;
  ItemQuality quality = ItemQuality::White;
  float condition = 1.0f;  // remaining condition, 1 new, 0 broken
  bool recent = false;
  std::string title;
  std::string description;
  WeaponType weaponType = WeaponType::UnArmed;
  int price = 0;
  int repairPrice = 0;
  Data::Stats stats;

  bool operator==(const ItemInfo&) const = default;
};

// An interval shown as a bar: current value and maximum.
struct ValueRange {
  float min = 0.0f;
  float max = 0.0f;

  bool operator==(const ValueRange&) const = default;
};

// The stats panel's record.
struct HeroStats {
  std::string title;
  int level = 0;
  int expLeft = 0;
  int strength = 0;
  int dexterity = 0;
  int vitality = 0;
  float damage = 0.0f;
  float critDamage = 0.0f;
  float crit = 0.0f;
  float dodge = 0.0f;
  ValueRange health;  // min = current health in points, max = maximum health
  float armor = 0.0f;
  ValueRange energy;  // min = current energy, max = the energy limit

  bool operator==(const HeroStats&) const = default;
};

}  // namespace lf
