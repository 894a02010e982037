// A small catalogue for item tests: one item of each kind the tests need, built in code.
#pragma once

#include <string>

#include "items/catalogue/ItemsConfig.h"

namespace lf::test {

// Gives every piece of equipment the same durability and stats rule, then the one number that
// belongs to its kind.
inline ItemConfig MakeEquipment(std::string name, ItemKind kind, EquipmentSlot slot, int price, int sort = 0) {
  ItemConfig item;
  item.name = std::move(name);
  item.kind = kind;
  // Copied from item.name because the parameter has been moved from. Using the name as id lets
  // tests write text tags such as "Sword.title".
  item.id = item.name;
  item.price = price;
  item.sortOrder = sort;
  EquipmentConfig e;
  e.slot = slot;
  e.durability = 10.0f;
  // Two points make one quality grade, so stored totals of 2, 4 and 6 read back as Green, Violet
  // and Orange. Dexterity is not switched on below.
  e.stats.points = 2;
  e.stats.strength = true;
  e.stats.vitality = true;
  if (kind == ItemKind::Weapon) {
    e.type = WeaponType::OneHanded;
    e.damage = 5.0f;
  }
  if (kind == ItemKind::Armor) e.armor = 4.0f;
  if (kind == ItemKind::Shield) e.block = 0.25f;
  // The item takes a copy, so the fields of e must be filled in before this line.
  item.equipment = e;
  return item;
}

inline ItemConfig MakeItem(std::string name, ItemKind kind, int price, int sort = 0) {
  ItemConfig item;
  item.name = std::move(name);
  item.kind = kind;
  item.id = item.name;
  item.price = price;
  item.sortOrder = sort;
  return item;
}

// Sword (weapon 100), Axe (two-handed weapon 60), Helmet (armour 40), Plate (armour 100), Shield (30),
// Potion (health potion, list price 5), Bread (food 4), Idol (quest item), Coin; qualities at factors
// 1, 1.5, 2.5, 4, 1; one set "All" for floors 1..15.
inline ItemsConfig MakeTestCatalogue() {
  ItemsConfig config;
  config.elements.push_back(MakeEquipment("Sword", ItemKind::Weapon, EquipmentSlot::MainHand, 100, 10));
  ItemConfig axe = MakeEquipment("Axe", ItemKind::Weapon, EquipmentSlot::MainHand, 60, 11);
  // MakeEquipment makes weapons one-handed with 5 damage, so the axe is corrected before it is
  // added.
  axe.equipment->type = WeaponType::TwoHanded;
  axe.equipment->damage = 9.0f;
  config.elements.push_back(axe);
  config.elements.push_back(MakeEquipment("Helmet", ItemKind::Armor, EquipmentSlot::Head, 40, 20));
  config.elements.push_back(MakeEquipment("Plate", ItemKind::Armor, EquipmentSlot::Body, 100, 21));
  config.elements.push_back(MakeEquipment("Shield", ItemKind::Shield, EquipmentSlot::Hand, 30, 30));
  ItemConfig potion = MakeItem("Potion", ItemKind::HealthPotion, 5, 1);
  potion.supply.hitPoints = 30.0f;
  config.elements.push_back(potion);
  ItemConfig bread = MakeItem("Bread", ItemKind::Food, 4, 2);
  bread.supply.energy = 25.0f;
  config.elements.push_back(bread);
  config.elements.push_back(MakeItem("Idol", ItemKind::QuestItem, 0, 90));
  config.elements.push_back(MakeItem("Coin", ItemKind::Coin, 0, 0));
  const float factors[] = {1.0f, 1.5f, 2.5f, 4.0f, 1.0f};
  // The position in the factor table is the quality's numeric value, so Violet, value 2, gets 2.5.
  // Tests that erase an entry by position rely on this order.
  for (int q = 0; q < 5; ++q) {
    ItemQualityConfig quality;
    quality.quality = static_cast<ItemQuality>(q);
    quality.priceMultiplier = factors[q];
    config.qualityConfigs.push_back(quality);
  }
  // Tests that roll floor items expect exactly these three names, two of them equipment and one
  // not.
  config.itemsSets.push_back({"All", 1, 15, {"Sword", "Helmet", "Potion"}});
  return config;
}

}  // namespace lf::test
