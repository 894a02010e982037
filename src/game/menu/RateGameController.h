// When the menu asks the player to rate the game: once the hero has been deep enough, and never
// again once the prompt was answered (whatever the answer), remembered in the key-value store.
#pragma once

#include "core/data/Data.h"

namespace lf {

class KeyValueStore;

class RateGameController {
 public:
  static constexpr const char* KEY = "rategame.completed";

  int dungeonLevel = 5;

  // The int under KEY is above 0.
  static bool completed(const KeyValueStore& store);
  // Stores 1 and flushes.
  static void SetCompleted(KeyValueStore& store);
  // False without a game (or a game without a hero); else the hero's deepest floor index is at
  // least dungeonLevel.
  bool CheckCondition(const Data::Dungeon* dungeon) const;
};

}  // namespace lf
