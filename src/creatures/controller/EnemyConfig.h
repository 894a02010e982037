// The enemy catalogue (content/creatures/Enemies.json): one EnemyConfig per kind of creature with
// its health, speed, damage, experience and loot, shared by every creature of the kind and never
// written at run time; and the balance table (content/creatures/Balance.json) that Setup() brings
// the catalogue in line with, an authoring step the game never takes.
//
//   {"items": [{"id": "CaveBat", "health": 18, "speed": 4.5, "damage": 3, "exp": 6,
//               "floors": [1, 5], "look": "caves", "loot": {...}}],
//    "creaturesConfigData": "creatures/Balance"}
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "loot/tables/Loot.h"
#include "platform/json/JsonReader.h"

namespace lf {

class Resources;

struct EnemyConfig {
  std::string id;
  float health = 1.0f;  // must be above 0: hits and healing divide by it
  float speed = 0.0f;
  int damage = 0;
  int exp = 0;  // 0 or less gives none
  Loot loot;
  int firstFloor = 1;  // "floors": [first, last], 1..15; used by the tools and the arena
  int lastFloor = 15;
  std::string look;    // "caves", "temple", "dungeon" or empty

  static EnemyConfig Read(const JsonReader& reader);
};

struct EnemiesConfig {
  static constexpr const char* PATH = "creatures/Enemies";

  struct ElementConfig {
    std::string id;
    int hp = 0;
    float spd = 0.0f;
    int at = 0;
    int exp = 0;
    float drop = 0.0f;
  };
  struct Config {
    std::vector<ElementConfig> elements;

    // The parsed document; errors name the field ("creatures/Balance.json.elements[2].hp").
    static Config Load(std::string_view data, JsonErrors& errors, const std::string& file = "balance");
    static Config Read(const JsonReader& reader);
    std::string Save() const;
  };

  std::vector<EnemyConfig> items;
  std::string creaturesConfigData;  // resource path of the balance table

  // The first record with exactly that id, or nothing.
  const EnemyConfig* GetItem(std::string_view id) const;
  EnemyConfig* GetItem(std::string_view id);
  // Applies the balance table in document order: hp, spd, at, exp and drop onto the record of the
  // same id (loot.chance takes drop); unknown ids are skipped, absent records keep their values.
  void Setup(const Config& config);
  // Reads creaturesConfigData through the resources and applies it; false (errors added) when it
  // cannot be read.
  bool Setup(Resources& resources, JsonErrors& errors);

  // Errors name the file and field; a record of non-positive health is an error.
  static EnemiesConfig Read(const JsonReader& reader);
  // The catalogue at PATH, read once per resources (cached); nothing (errors added) when broken.
  static std::shared_ptr<const EnemiesConfig> Find(Resources& resources, JsonErrors& errors);
};

}  // namespace lf
