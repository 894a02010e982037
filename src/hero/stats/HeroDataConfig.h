// The template of a new hero: money, energy, experience, spent points and the catalogue items it
// starts with (worn and in the backpack). Read from content/items/HeroData.json:
//   {"money": 100, "energy": 100, "exp": 0, "stats": {"strength": 0, "dexterity": 0, "vitality": 0},
//    "equipments": ["ItemSwordRusty"], "items": ["ItemPotionSmall"], "location": {"level": 0},
//    "levelIndex": 0, "extraPoints": 0, "statsRate": [0.4, 0.3, 0.3]}
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/data/Data.h"
#include "hero/stats/HeroProgressSystem.h"
#include "platform/json/JsonReader.h"

namespace lf {

class ItemsConfig;

struct HeroDataConfig {
  static constexpr const char* PATH = "items/HeroData";

  int money = 100;
  float energy = 100.0f;
  int exp = 0;
  Data::Stats stats;                    // starting spent points (the record's baseStats)
  std::vector<std::string> equipments;  // catalogue items put on at start
  std::vector<std::string> items;       // catalogue items placed in the backpack at start
  int locationLevel = 0;                // floor (0-based) of heroes created inside the dungeon
  int levelIndex = 0;                   // level used by SetupStats
  int extraPoints = 0;                  // points SetupStats adds to the level's
  std::array<float, 3> statsRate{0.4f, 0.3f, 0.3f};

  // A new hero record: 24 empty cells, then every equipment item in order added (condition 0, no
  // data, not recent) and worn in slot index = its slot value, then every backpack item. Adding stops
  // for good at the first item that does not fit (or that the catalogue does not have, or an
  // equipment entry that is not equipment). `skin` is the appearance to start with.
  Data::Hero Create(const ItemsConfig& catalogue, const Data::Hero::Skin& skin = {}) const;
  // Create() in the town (location level TOWN).
  Data::Hero CreateInTown(const ItemsConfig& catalogue, const Data::Hero::Skin& skin = {}) const;
  // Create() on `locationLevel` with a pending transition from the floor above.
  Data::Hero CreateInDungeon(const ItemsConfig& catalogue, const Data::Hero::Skin& skin = {}) const;

  // Authoring aid for a pre-levelled hero: exp = the threshold of level `levelIndex` - 1, plus 1;
  // the level's points plus `extraPoints` shared by `statsRate` (each share to the nearest integer,
  // halves to even), then trimmed so that the shares never exceed what that level grants: the share
  // with the largest rounding gain loses a point first.
  void SetupStats(const HeroProgressSystem& progress);

  static HeroDataConfig Read(const JsonReader& reader);
};

}  // namespace lf
