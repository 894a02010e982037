// The supplies that act on the hero alone: healing potions, bandages, food, and the elixirs that
// add bonus points or give the spent ones back. Each is used up whatever the hero's state (a potion
// drunk at full health is gone too).
#pragma once

#include <glm/vec4.hpp>

#include "units/combat/StatusEffectConfig.h"

namespace lf {

class HeroController;
struct ItemConfig;

struct HealthPotion {
  static constexpr glm::vec4 MESSAGE_COLOR{1.0f, 0.5f, 0.5f, 1.0f};
  // Restores `hitPoints` and shows the item's description over the hero.
  static bool Use(HeroController& hero, const ItemConfig& item);
};

struct Bandage {
  // The heal effect that restores `hitPointsRate` of `maxHealth` over `time` seconds in `count`
  // ticks. A bandage without ticks (a content error) heals nothing rather than dividing by zero.
  static StatusEffectConfig Effect(const ItemConfig& item, float maxHealth);
  // Starts that effect on the hero; a running heal starts over with it.
  static bool Use(HeroController& hero, const ItemConfig& item);
};

struct Food {
  static constexpr glm::vec4 MESSAGE_COLOR{1.0f, 0.92f, 0.016f, 1.0f};  // yellow
  // Restores `energy` and shows the item's description over the hero.
  static bool Use(HeroController& hero, const ItemConfig& item);
};

struct StatsElixir {
  // Adds the item's stats to the hero's permanent bonuses.
  static bool Use(HeroController& hero, const ItemConfig& item);
};

struct OblivionElixir {
  // Gives every spent attribute point back; bonuses and worn stats stay.
  static bool Use(HeroController& hero, const ItemConfig& item);
};

}  // namespace lf
