// The numbers of a worn piece, copied from its catalogue entry when it is put on: what combat reads
// from the worn weapon, shield and armour (damage, reach, swing effects, block, armour, durability)
// and the inventory cell whose record wears.
#pragma once

#include <string>
#include <vector>

#include "items/catalogue/ItemQuality.h"
#include "units/combat/AttackSurface.h"

namespace lf {

class JsonReader;
struct ItemConfig;

struct WeaponView {
  WeaponType type = WeaponType::UnArmed;
  float animationType = 0.0f;  // the animator's "WeaponType"
  float damage = 0.0f;
  float durability = 1.0f;
  float speed = 1.0f;  // the animator's "AttackSpeed"
  // The box a blow tests. Its node is the hero's reach node (see HeroController::defaultWeapon).
  AttackSurface attackSurface;
  std::vector<std::string> attackEffects;  // swing effect per combo blow
  int slot = -1;  // the hero's equipment slot; -1 for the bare hands
};

struct ShieldView {
  float durability = 1.0f;
  float block = 0.0f;  // chance 0..1
  int slot = -1;
};

struct ArmorView {
  float armor = 0.0f;
  float durability = 1.0f;
  int slot = -1;
};

// The worn weapon's numbers; its box is `reach` (node and offset) with the weapon's own size.
WeaponView MakeWeaponView(const ItemConfig& item, const AttackSurface& reach, int slot);
ShieldView MakeShieldView(const ItemConfig& item, int slot);
ArmorView MakeArmorView(const ItemConfig& item, int slot);
// The bare hands from a template: "damage", "speed", "animationType", "attackSurface" {"size",
// "offset"} on `node`, "attackEffects"; missing fields keep `hands`' values.
void ReadDefaultWeapon(const JsonReader& fields, Node& node, WeaponView& hands);

}  // namespace lf
