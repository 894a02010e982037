// One entry of the item catalogue: what an item is (its kind), how it is named, sorted, priced and
// shown, and the numbers of its kind. World items and inventory records meet only through `name`.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/data/Data.h"
#include "items/catalogue/ItemQuality.h"

namespace lf {

class Random;

enum class ItemKind : int {
  Coin,
  Weapon,
  Armor,
  Shield,
  HealthPotion,
  Bandage,
  Food,
  StatsElixir,
  OblivionElixir,
  PortalScroll,
  RoomTeleportScroll,
  RemoteNpc,
  QuestItem,
};
inline constexpr int ITEM_KIND_COUNT = 13;

std::string_view KindName(ItemKind kind);
std::optional<ItemKind> ParseKind(std::string_view name);
// Weapons, armour and shields.
bool IsEquipmentKind(ItemKind kind);
// Consumables used from the backpack (potions to the item that calls a townsperson).
bool IsSupplyKind(ItemKind kind);

// Rolls the bonus stats of one equipment copy.
struct StatsGenerator {
  static constexpr std::array<int, 4> DEFAULT_WEIGHTS{125, 25, 5, 1};

  // Relative chances of quality 0 to 3. A table shorter than four entries is a content error; at
  // run time the walk simply ends at the table's end (and an empty table yields nothing).
  std::vector<int> weights{DEFAULT_WEIGHTS.begin(), DEFAULT_WEIGHTS.end()};
  int points = 0;  // stat points per quality grade
  bool strength = false;
  bool dexterity = false;
  bool vitality = false;

  // Draws, in this order: the quality (integer in [0, sum of weights from minQuality)), the subset of
  // the allowed attributes (integer index), then one float in [0, n] per point. False (stats left
  // as they are) when nothing is generated: quality 0, no points, no attribute allowed, or the walk
  // passing the end of the table.
  bool Generate(Random& random, ItemQuality minQuality, Data::Stats& stats) const;
  // The item data JSON of the generated stats, or "" when nothing was generated.
  std::string Generate(Random& random, ItemQuality minQuality) const;
};

// How an item is shown in the screens' pictures.
struct PreviewSettings {
  std::string view;  // template of the preview model; "" for none
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};  // Euler angles in degrees
  glm::vec3 scale{1.0f};
};

// Numbers shared by weapons, armour and shields.
struct EquipmentConfig {
  EquipmentSlot slot = EquipmentSlot::MainHand;
  StatsGenerator stats;
  float durability = 1.0f;  // wear steps until broken
  std::string worn;         // template of the piece the hero wears (attached to a hand, head or body node)

  // Weapon
  WeaponType type = WeaponType::UnArmed;
  float animationType = 0.0f;  // the animator's "WeaponType"
  float damage = 0.0f;
  float speed = 1.0f;  // the animator's "AttackSpeed"
  glm::vec3 attackSize{1.0f};  // full size of the weapon's attack box
  std::vector<std::string> attackEffects;  // one swing effect template per combo blow

  // Armour
  float armor = 0.0f;

  // Shield
  float block = 0.0f;  // chance 0..1 to block a blow
};

// Numbers of the consumables; which ones apply depends on the kind.
struct SupplyConfig {
  float hitPoints = 0.0f;      // HealthPotion
  float time = 0.0f;           // Bandage: seconds
  float hitPointsRate = 0.0f;  // Bandage: share of maximum health
  int count = 0;               // Bandage: ticks
  float energy = 0.0f;         // Food
  Data::Stats stats;           // StatsElixir
  std::string teleportEffect;  // PortalScroll, RoomTeleportScroll
  std::vector<Data::Room::Type> types;  // RoomTeleportScroll: rooms it may carry the hero to
  std::string prefab;          // RemoteNpc: the townsperson's template
};

struct ItemConfig {
  std::string name;  // catalogue key and world template name
  ItemKind kind = ItemKind::QuestItem;
  std::string id;    // localisation stem: "{id}.title", "{id}.description"
  int sortOrder = 0;
  int price = 0;     // list price
  PreviewSettings preview;
  std::string model;          // template of the item as it lies on the ground; "" for none
  std::string dropEffect;     // glow template while the item lies on the ground
  std::string interractClip;  // sound played when picked up
  std::string useClip;        // sound played when used or put on

  std::optional<EquipmentConfig> equipment;  // Weapon, Armor, Shield
  SupplyConfig supply;
  int coinMin = 0;  // Coin: amount, both bounds included
  int coinMax = 0;
  std::vector<std::string> phrases;  // scrolls and quest items: localisation tags of the hero's lines

  bool isEquipment() const { return equipment.has_value(); }
  bool isWeapon() const { return kind == ItemKind::Weapon; }
  bool isSupply() const { return IsSupplyKind(kind); }

  // The stats kept in an equipment copy's data: nothing for a non-equipment item or an empty or
  // unreadable text.
  std::optional<Data::Stats> GetStats(const std::string& data) const;
  // White for points <= 0; else points / generator points (0 when that is 0), clamped to Green..Orange.
  // Non-equipment is White, coins Yellow.
  ItemQuality GetQuality(int points) const;
  ItemQuality GetQualityOfData(const std::string& data) const;
  // Generates the random properties of a new copy: the data string ("" for non-equipment).
  std::string Generate(Random& random, ItemQuality minQuality) const;
  // The wear one step adds: 1 / durability (a whole item for a durability not above 0).
  float WearStep() const;
};

}  // namespace lf
