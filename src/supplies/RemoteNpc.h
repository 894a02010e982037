// The item that calls a townsperson (the pedlar's horn): a copy of its townsperson template comes
// to a free spot beside the hero, in the town or in a dungeon room, and lives there as townsfolk do
// until the location goes. The item is never used up.
#pragma once

#include <string>

namespace lf {

class HeroController;
class NpcController;
struct ItemConfig;

struct RemoteNpc {
  static constexpr float OUTER_RADIUS = 2.0f;
  static constexpr float INNER_RADIUS = 1.0f;
  static constexpr float GRID_STEP = 0.2f;

  // Always false (kept in the backpack). With no free spot around the hero it logs "No spot for npc!".
  static bool Use(HeroController& hero, const ItemConfig& item);
  // The townsperson made from `prefab` at a random free spot around the hero, under the location's
  // node, initialised with the location; nullptr when there is no spot, no location, or the
  // template is missing or is no townsperson (logged).
  static NpcController* Call(HeroController& hero, const std::string& prefab);
};

}  // namespace lf
