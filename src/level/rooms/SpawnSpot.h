// A marker in a room or the town where a scenario puts loot, a chest, the boss, a townsperson,
// the trader or the hero.
#pragma once

#include <optional>
#include <string_view>

#include "core/object/AObject.h"

namespace lf {

class SpawnSpot : public AObject {
 public:
  // Stored in content, so the values are fixed.
  enum class Type : int { Item = 0, Chest = 1, Boss = 2, Citizen = 3, Trader = 4, Hero = 5 };

  Type type = Type::Item;

  // "item", "chest", "boss", "citizen", "trader", "hero".
  static std::optional<Type> ParseType(std::string_view text);
  void Configure(const ComponentConfig& config) override;
};

}  // namespace lf
