/*
 * Copies catalogue numbers into the plain structs combat reads, and reads the bare hands from a
 * template's JSON. The views are copies, so a later change to the catalogue entry does not reach
 * them. An item without equipment data still yields a usable view with neutral numbers.
 */
#include "hero/controller/EquipmentViews.h"

#include "items/catalogue/ItemConfig.h"
#include "platform/json/JsonReader.h"

namespace lf {

WeaponView MakeWeaponView(const ItemConfig& item, const AttackSurface& reach, int slot) {
  WeaponView weapon;
  // Brings the node and offset of the hero's reach; its size is replaced further down by the
  // weapon's own, but stays for an item without equipment data.
  weapon.attackSurface = reach;
  weapon.slot = slot;
  if (!item.equipment) return weapon;
  const EquipmentConfig& numbers = *item.equipment;
  weapon.type = numbers.type;
  weapon.animationType = numbers.animationType;
  weapon.damage = numbers.damage;
  weapon.durability = numbers.durability;
  weapon.speed = numbers.speed;
  weapon.attackSurface.size = numbers.attackSize;
  weapon.attackEffects = numbers.attackEffects;
  return weapon;
}

ShieldView MakeShieldView(const ItemConfig& item, int slot) {
  // The values go in by position: durability comes first here, while ArmorView starts with armour.
  // Reordering the struct's fields would swap them without a compile error.
  if (!item.equipment) return ShieldView{1.0f, 0.0f, slot};
  return ShieldView{item.equipment->durability, item.equipment->block, slot};
}

ArmorView MakeArmorView(const ItemConfig& item, int slot) {
  if (!item.equipment) return ArmorView{0.0f, 1.0f, slot};
  return ArmorView{item.equipment->armor, item.equipment->durability, slot};
}

void ReadDefaultWeapon(const JsonReader& fields, Node& node, WeaponView& hands) {
  hands.damage = fields.Float("damage", hands.damage);
  hands.speed = fields.Float("speed", hands.speed);
  hands.animationType = fields.Float("animationType", hands.animationType);
  const JsonReader reach = fields.Object("attackSurface");
  hands.attackSurface.size = reach.Vector3("size", hands.attackSurface.size);
  hands.attackSurface.offset = reach.Vector3("offset", hands.attackSurface.offset);
  hands.attackSurface.transform = &node;
  if (fields.Has("attackEffects")) {
    // A list in the template replaces the earlier one instead of extending it; without the field
    // the old list stays.
    hands.attackEffects.clear();
    fields.Array("attackEffects", [&](const JsonReader& entry, std::size_t) { hands.attackEffects.push_back(entry.AsString()); });
  }
  // The values are already stored in `hands` when they are checked: the error is reported, not
  // corrected.
  if (hands.damage < 0.0f) fields.FieldError("damage", "must be at least 0");
  const glm::vec3 size = hands.attackSurface.size;
  if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) reach.FieldError("size", "must not be negative");
}

}  // namespace lf
