/*
 * Loads the layout settings from JSON and checks them in a separate step, so reading alone does
 * not refuse a value out of range.
 */
#include "generation/layout/DungeonGeneratorConfig.h"

namespace lf {

DungeonGeneratorConfig DungeonGeneratorConfig::Read(const JsonReader& reader) {
  DungeonGeneratorConfig config;
  config.gridSize = reader.Int("gridSize", 0, Presence::Required);
  config.keyRooms = reader.Int("keyRooms", 0, Presence::Required);
  config.maxRooms = reader.Int("maxRooms", 0, Presence::Required);
  return config;
}

// A grid side of 4 gives "gridSize 4 outside 5..64". The key rooms are looked at after the grid
// side has passed, so one call reports one problem.
std::string DungeonGeneratorConfig::RangeError() const {
  if (gridSize < MIN_GRID_SIZE || gridSize > MAX_GRID_SIZE) {
    return "gridSize " + std::to_string(gridSize) + " outside " + std::to_string(MIN_GRID_SIZE) + ".." +
           std::to_string(MAX_GRID_SIZE);
  }
  if (keyRooms < 0 || keyRooms > MAX_KEY_ROOMS) {
    return "keyRooms " + std::to_string(keyRooms) + " outside 0.." + std::to_string(MAX_KEY_ROOMS);
  }
  return {};
}

}  // namespace lf
