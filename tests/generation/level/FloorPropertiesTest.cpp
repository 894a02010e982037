// Properties every generated floor must have, over many seeds of every shipped floor configuration.
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "generation/level/DungeonLevelConfig.h"
#include "generation/level/LevelGenerator.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

using RoomType = Data::Room::Type;
using SpecialRoom = LevelGenerator::SpecialRoom;

// Seeds tried for each floor. With 15 floors that makes 3750 generated floors, so raising it
// lengthens the test in proportion.
constexpr std::uint64_t SEEDS_PER_FLOOR = 250;

int Count(const Data::Level& level, RoomType type) {
  int count = 0;
  for (const Data::Room& room : level.rooms) count += room.type == type ? 1 : 0;
  return count;
}

// Why the floor breaks a property, or "" when it keeps them all.
std::string Check(const Data::Level& level, SpecialRoom kind, const DungeonLevelConfig& config) {
  // The occupied cells, gathered before the loop because the block test looks at neighbours that
  // come later in the list.
  std::set<std::pair<int, int>> cells;
  for (const Data::Room& room : level.rooms) cells.insert({room.coordinate.x, room.coordinate.y});
  for (std::size_t i = 0; i < level.rooms.size(); ++i) {
    const Data::Room& room = level.rooms[i];
    // The search further down uses ids as indexes into level.rooms, so this has to hold first.
    if (room.id != static_cast<int>(i)) return "an id differs from its index";
    if (i > 0) {
      const auto& previous = level.rooms[i - 1].coordinate;
      // Pairs compare x first, then y: (2, 5) comes before (3, 0). Since equal pairs are refused
      // too, no two rooms can share a cell.
      if (std::pair(previous.x, previous.y) >= std::pair(room.coordinate.x, room.coordinate.y)) return "ids not in x-major order";
    }
    int x = room.coordinate.x, y = room.coordinate.y;
    // The current room is taken as the corner with the smallest x and y. Every block has one such
    // corner, so looking only right and up misses none.
    if (cells.count({x + 1, y}) && cells.count({x, y + 1}) && cells.count({x + 1, y + 1})) return "a 2 x 2 block of rooms";
    int mask = 0;
    for (const Data::Room::Connection& connection : room.connections) {
      // One bit per direction, at the position of its enum value: connections in directions 0 and
      // 2 give 1 + 4 = 5.
      mask |= 1 << static_cast<int>(connection.direction);
      const Data::Room* other = level.GetRoomByCoordinate(connection.coordinate);
      if (!other) return "a connection to no room";
      // Opposite directions are two apart in the enum, so 3 becomes (3 + 2) % 4 = 1. Reordering
      // the enum would break this.
      Direction back = static_cast<Direction>((static_cast<int>(connection.direction) + 2) % 4);
      if (other->GetConnectedRoomCoordinate(back) != room.coordinate) return "a connection that does not connect back";
    }
    if (mask != room.mask) return "a mask that differs from the connections";
  }
  // Every room reachable from the first.
  std::set<int> seen{0};
  // A breadth-first search starting at room 0.
  std::deque<int> queue{0};
  while (!queue.empty()) {
    const Data::Room& room = level.rooms[static_cast<std::size_t>(queue.front())];
    queue.pop_front();
    for (const Data::Room::Connection& connection : room.connections) {
      // No null check is needed: the loop above has already returned if a connection led to no
      // room.
      int id = level.GetRoomByCoordinate(connection.coordinate)->id;
      // The insert succeeds only the first time an id is seen, so each room is queued once and the
      // search ends even though the connections run both ways.
      if (seen.insert(id).second) queue.push_back(id);
    }
  }
  if (seen.size() != level.rooms.size()) return "a room that can't be reached";
  // The roles of the floor's kind.
  bool first = kind == SpecialRoom::Exit, last = kind == SpecialRoom::Final;
  if (Count(level, RoomType::Start) != (first ? 0 : 1)) return "the wrong number of start rooms";
  if (Count(level, RoomType::Boss) != (last ? 0 : 1)) return "the wrong number of boss rooms";
  bool exit = kind == SpecialRoom::Exit || kind == SpecialRoom::AdditionalExit;
  if (Count(level, RoomType::Exit) != (exit ? 1 : 0)) return "the wrong number of exits";
  bool special = kind == SpecialRoom::Quest || kind == SpecialRoom::Final;
  if (Count(level, RoomType::Special) != (special ? 1 : 0)) return "the wrong number of special rooms";
  // The special room's single door is on the side its template has.
  if (config.specialRoom && kind != SpecialRoom::None) {
    const Data::Room* room = level.GetRoomByType(special ? RoomType::Special : RoomType::Exit);
    if (!room || room->mask != config.specialRoom->mask) return "the special room's door is not on its template's side";
  }
  return "";
}

TEST(FloorPropertiesTest, EveryFloorOfEveryConfigurationKeepsItsProperties) {
  Resources resources(test::ContentDir());
  const int floors = Data::Dungeon::LEVELS_COUNT;
  LevelGenerator generator;
  for (int floor = 0; floor < floors; ++floor) {
    JsonErrors errors;
    auto config = resources.Load<DungeonLevelConfig>(DungeonLevelConfig::ResourcePath(floor), errors);
    ASSERT_TRUE(config) << errors.First();
    SpecialRoom kind = LevelGenerator::ChooseSpecialRoom(*config, floor, floors).specialRoom;
    for (std::uint64_t seed = 0; seed < SEEDS_PER_FLOOR; ++seed) {
      // The floor number is far below 7919, so no two pairs of seed and floor share a random seed:
      // seed 1 gives 7919 on floor 0 and 7921 on floor 2.
      Random random(seed * 7919 + static_cast<std::uint64_t>(floor));
      LevelGenerationResult result = generator.GenerateFloor(*config, floor, floors, random);
      // Must stop the test on failure, since the next line dereferences the level.
      ASSERT_TRUE(result.ok()) << "floor " << floor + 1 << " seed " << seed << ": " << result.error;
      std::string broken = Check(*result.level, kind, *config);
      ASSERT_EQ(broken, "") << "floor " << floor + 1 << " seed " << seed;
    }
  }
}

}  // namespace
}  // namespace lf
