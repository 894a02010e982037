// Turns a layout grid into the room records of one dungeon floor: one room per occupied cell with
// its neighbours and door mask, and the roles that drive play (Start, Boss, Exit, Special, Key).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/data/Data.h"
#include "core/data/Direction.h"
#include "generation/layout/DungeonGenerator.h"
#include "generation/layout/DungeonGeneratorConfig.h"
#include "generation/layout/Layout.h"
#include "platform/random/Random.h"

namespace lf {

struct DungeonLevelConfig;

// A generated floor, or why none could be made.
struct LevelGenerationResult {
  std::optional<Data::Level> level;
  int attempts = 0;   // layouts drawn, the accepted one included
  std::string error;  // empty on success

  bool ok() const { return level.has_value(); }
};

class LevelGenerator {
 public:
  // What the floor's special cell becomes.
  enum class SpecialRoom : int {
    None = 0,            // no special room
    Exit = 1,            // the way back to the town, where the hero from the town arrives (first floor)
    AdditionalExit = 2,  // an extra way back to the town on a deeper floor
    Quest = 3,           // a quest room
    Final = 4,           // the final room of the last floor; the floor has no Boss room
  };

  struct CoordinatePair {
    Data::Room::Coordinate pointA;
    Data::Room::Coordinate pointB;
  };

  struct SpecialRoomChoice {
    SpecialRoom specialRoom = SpecialRoom::None;
    Direction direction = Direction::Up;
  };

  // Layouts whose roles cannot be placed are drawn again, at most this many times in all.
  static constexpr int MAX_ATTEMPTS = 100;

  DungeonGenerator mazeGenerator;

  // A new floor from layouts of `config`. A layout is refused and a fresh one drawn when it has no
  // room, when no key room is there to start from, when the Boss room would fall on no room or on
  // an arrival room, when a Start or Boss room would have more than one door, or when an
  // additional exit finds no Start and Boss pair; after MAX_ATTEMPTS
  // refusals the result holds no level and the last reason. Settings outside the ranges of
  // DungeonGeneratorConfig give no level at once (no layout is drawn).
  LevelGenerationResult Generate(const DungeonGeneratorConfig& config, SpecialRoom specialRoom, Direction direction,
                                 Random& random);
  // The special room kind and direction the floor configuration asks for on that floor, then Generate.
  LevelGenerationResult GenerateFloor(const DungeonLevelConfig& config, int floorIndex, int floorsCount,
                                      Random& random);

  // The kind from the special template's type and the floor (Exit on floor 0, AdditionalExit
  // deeper; any other type Final on the last floor, Quest elsewhere), the direction from its door.
  static SpecialRoomChoice ChooseSpecialRoom(const DungeonLevelConfig& config, int floorIndex, int floorsCount);

  // Appends one room per non-zero cell in x-major order: ids from rooms.size(), connections and
  // mask in the order Up, Right, Down, Left, type Special for a special cell, Key for a key cell
  // with exactly one neighbour, Default otherwise.
  static void GenerateRooms(const Layout& map, std::vector<Data::Room>& rooms);
  // Chooses the roles; false (and the reason) when the floor must be drawn again.
  static bool GenerateRoomsLogic(Data::Level& level, SpecialRoom specialRoom, Random& random,
                                 std::string* reason = nullptr);

  // The point farthest from target among those that differ from it (the first of equals); (0, 0)
  // when none differs.
  static Data::Room::Coordinate FindFurtherPoint(const Data::Room::Coordinate& target,
                                                 const std::vector<Data::Room::Coordinate>& points);
  // The two points spanning the largest triangle with target; false when every pair is collinear
  // with it or fewer than two points differ from it.
  static bool FindFurtherPointsPair(const Data::Room::Coordinate& target,
                                    const std::vector<Data::Room::Coordinate>& points, CoordinatePair& result);
};

}  // namespace lf
