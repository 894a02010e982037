#include "hero/stats/HeroDataConfig.h"

#include <algorithm>
#include <cmath>

#include "items/catalogue/ItemsConfig.h"

namespace lf {
namespace {

// Adds one catalogue item to the backpack; the cell, or -1 when it cannot be added.
int AddStartingItem(Data::Hero& hero, const ItemsConfig& catalogue, const std::string& name) {
  if (!catalogue.GetItem(name)) return -1;
  return hero.inventory.AddItem(name, 0.0f, std::string(), false);
}

int RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(static_cast<double>(value))); }

}  // namespace

Data::Hero HeroDataConfig::Create(const ItemsConfig& catalogue, const Data::Hero::Skin& skin) const {
  Data::Hero hero;
  hero.money = money;
  hero.energy = energy;
  hero.exp = exp;
  hero.baseStats = stats;
  hero.skin = skin;
  hero.title.clear();
  // Adding stops for good at the first item that does not fit: later equipment and every backpack
  // item are left out, so a hero never starts with a partial, reordered kit.
  for (const std::string& name : equipments) {
    const ItemConfig* item = catalogue.GetItem(name);
    if (!item || !item->isEquipment()) return hero;
    const int index = AddStartingItem(hero, catalogue, name);
    if (index < 0) return hero;
    hero.Equip(index, static_cast<int>(item->equipment->slot));
  }
  for (const std::string& name : items) {
    if (AddStartingItem(hero, catalogue, name) < 0) return hero;
  }
  return hero;
}

Data::Hero HeroDataConfig::CreateInTown(const ItemsConfig& catalogue, const Data::Hero::Skin& skin) const {
  Data::Hero hero = Create(catalogue, skin);
  hero.location.level = Data::Hero::Location::TOWN;
  return hero;
}

Data::Hero HeroDataConfig::CreateInDungeon(const ItemsConfig& catalogue, const Data::Hero::Skin& skin) const {
  Data::Hero hero = Create(catalogue, skin);
  hero.location.level = locationLevel;
  Data::Hero::Location::Transition transition;
  transition.level = locationLevel - 1;
  hero.location.transition = transition;
  return hero;
}

void HeroDataConfig::SetupStats(const HeroProgressSystem& progress) {
  // One experience point past the threshold of the entry before `levelIndex`. The points are those
  // of the level that experience really lands in: GetLevelByIndex(levelIndex) would give level 2's
  // points to a hero at level 1 (index 0 of GetLevelByIndex is (0, 0), not the first entry).
  exp = progress.GetLevelByIndex(levelIndex - 1).exp + 1;
  const int levelPoints = progress.GetLevel(exp).pts;
  const int total = std::max(0, extraPoints + levelPoints);
  std::array<int, 3> shares{};
  std::array<float, 3> exact{};
  int sum = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    exact[i] = std::max(0.0f, statsRate[i]) * static_cast<float>(total);
    shares[i] = RoundHalfEven(exact[i]);
    sum += shares[i];
  }
  // Rounding three shares up can hand out more than the level allows: take the excess back from
  // the share that gained most by rounding (the first of equals).
  while (sum > total) {
    std::size_t most = 0;
    for (std::size_t i = 1; i < 3; ++i) {
      if (shares[i] - exact[i] > shares[most] - exact[most]) most = i;
    }
    if (shares[most] <= 0) break;
    --shares[most];
    --sum;
  }
  stats = {shares[0], shares[1], shares[2]};
}

HeroDataConfig HeroDataConfig::Read(const JsonReader& reader) {
  HeroDataConfig config;
  config.money = reader.Int("money", config.money);
  config.energy = reader.Float("energy", config.energy);
  config.exp = reader.Int("exp", config.exp);
  JsonReader stats = reader.Object("stats");
  config.stats = {stats.Int("strength"), stats.Int("dexterity"), stats.Int("vitality")};
  reader.Array("equipments", [&](const JsonReader& e, std::size_t) { config.equipments.push_back(e.AsString()); });
  reader.Array("items", [&](const JsonReader& e, std::size_t) { config.items.push_back(e.AsString()); });
  config.locationLevel = reader.Object("location").IntIn("level", 0, 14, config.locationLevel);
  config.levelIndex = reader.Int("levelIndex", config.levelIndex);
  config.extraPoints = reader.Int("extraPoints", config.extraPoints);
  if (reader.Has("statsRate")) {
    std::size_t count = reader.Array("statsRate", [&](const JsonReader& e, std::size_t i) {
      if (i < 3) config.statsRate[i] = e.AsFloat();
    });
    if (count != 3) reader.FieldError("statsRate", "needs 3 shares (strength, dexterity, vitality)");
  }
  if (config.money < 0) reader.FieldError("money", "must not be negative");
  if (config.exp < 0) reader.FieldError("exp", "must not be negative");
  if (config.stats.strength < 0 || config.stats.dexterity < 0 || config.stats.vitality < 0) {
    reader.FieldError("stats", "spent points must not be negative");
  }
  return config;
}

}  // namespace lf
