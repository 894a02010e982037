// The physics layers of the game's units. Walls and props stay on layer 0; the development arena's
// two teams use layers 8 and 9. The hero's blows look for creatures, the creatures' for the hero.
#pragma once

namespace lf {

constexpr int HERO_LAYER = 10;
constexpr int CREATURE_LAYER = 11;

}  // namespace lf
