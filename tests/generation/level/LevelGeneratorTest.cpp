// The level generator: room records from a layout, the roles on a floor, refused layouts drawn
// again, and the shipped floor configurations.
#include "generation/level/LevelGenerator.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "generation/layout/LayoutOutput.h"
#include "generation/level/DungeonLevelConfig.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

using Coordinate = Data::Room::Coordinate;
using RoomType = Data::Room::Type;
using SpecialRoom = LevelGenerator::SpecialRoom;

// Turns a drawn layout into room records; roles such as Start and Boss come later, from
// GenerateRoomsLogic. EXPECT is used because gtest's ASSERT macros need a void function. Text that
// doesn't parse is therefore reported as a failure, and an empty Layout stands in for it.
Data::Level LevelFrom(const char* text) {
  const std::optional<Layout> layout = LayoutFromText(text);
  EXPECT_TRUE(layout) << text;
  Data::Level level;
  LevelGenerator::GenerateRooms(layout.value_or(Layout()), level.rooms);
  return level;
}

// Groups coordinates by role in the order of level.rooms, so an expected list with more than one
// entry must be in room order. Callers keep the map non-const and read it with operator[], which
// gives an empty list for a role that no room has.
std::map<RoomType, std::vector<Coordinate>> Roles(const Data::Level& level) {
  std::map<RoomType, std::vector<Coordinate>> roles;
  for (const Data::Room& room : level.rooms) roles[room.type].push_back(room.coordinate);
  return roles;
}

int Count(const Data::Level& level, RoomType type) {
  int count = 0;
  for (const Data::Room& room : level.rooms) count += room.type == type ? 1 : 0;
  return count;
}

// Ids equal indices, masks equal their connections, connections point at rooms that connect back.
void ExpectConsistentRecords(const Data::Level& level) {
  for (std::size_t i = 0; i < level.rooms.size(); ++i) {
    const Data::Room& room = level.rooms[i];
    EXPECT_EQ(room.id, static_cast<int>(i));
    EXPECT_FALSE(room.visited);
    EXPECT_FALSE(room.cache);
    int mask = 0;
    for (const Data::Room::Connection& connection : room.connections) {
      // Direction values are bit positions: Up 1, Right 2, Down 4, Left 8. Adding rather than
      // OR-ing exposes a repeated direction: two Up connections sum to 2, not 1.
      mask += 1 << static_cast<int>(connection.direction);
      const Data::Room* other = level.GetRoomByCoordinate(connection.coordinate);
      // Guards the dereference below. In a helper, ASSERT leaves just the helper: the remaining
      // rooms go unchecked while the calling test carries on.
      ASSERT_NE(other, nullptr);
      // A door has to exist from both sides: if (0, 0) links Right to (1, 0), then (1, 0) must
      // link Left to (0, 0).
      const auto back = other->GetConnectedRoomCoordinate(InvertDirection(connection.direction));
      EXPECT_EQ(back, room.coordinate);
    }
    EXPECT_EQ(room.mask, mask);
  }
}

// x grows to the right, y upward: the bottom line of a layout text is y = 0.
constexpr const char* CROSS =
    "K...K\n"
    "#...#\n"
    "#####\n"
    "..S..\n";

TEST(LevelGeneratorTest, RoomsFollowTheGridInXMajorOrderWithMasksAndConnections) {
  const Data::Level level = LevelFrom(
      ".K\n"
      "K#\n"
      "#S\n");
  // x = 0: (0, 0), (0, 1); x = 1: (1, 0), (1, 1), (1, 2).
  ASSERT_EQ(level.rooms.size(), 5u);
  // The order matters because a room's id is its index, and the seeded choice of a start room
  // indexes the key rooms in this same order.
  const Coordinate order[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(level.rooms[i].coordinate, order[i]);
  ExpectConsistentRecords(level);

  // (1, 1) has neighbours up, down and left: connections in the order Up, Right, Down, Left.
  const Data::Room& middle = level.rooms[3];
  // ASSERT, since the lines below index up to connections[2] and would read past the end of a
  // shorter list.
  ASSERT_EQ(middle.connections.size(), 3u);
  EXPECT_EQ(middle.connections[0].direction, Direction::Up);
  EXPECT_EQ(middle.connections[1].direction, Direction::Down);
  EXPECT_EQ(middle.connections[2].direction, Direction::Left);
  // Up 1, Down 4 and Left 8 make 13; the Right bit, 2, is clear because the layout has no cell at
  // (2, 1).
  EXPECT_EQ(middle.mask, 1 + 4 + 8);

  // The special cell (1, 0) keeps its type although it has two neighbours, (0, 0) and (1, 1); a
  // key cell with two neighbours does not.
  EXPECT_EQ(level.rooms[2].type, RoomType::Special);
  EXPECT_EQ(level.rooms[4].type, RoomType::Key);      // one neighbour
  EXPECT_EQ(level.rooms[1].type, RoomType::Default);  // a key cell with two neighbours
  EXPECT_EQ(level.rooms[0].type, RoomType::Default);
}

TEST(LevelGeneratorTest, RolesPerKindOfSpecialRoom) {
  // CROSS: key rooms (0, 3) and (4, 3), equally far from the special room (2, 0).
  struct Case {
    SpecialRoom kind;
    // Expected coordinates per role; an empty list means that no room may have the role.
    std::vector<Coordinate> start, boss, exit, special;
  };
  // Both key rooms lie 2 across and 3 up from (2, 0), a squared distance of 4 + 9 = 13. The tie
  // goes to (0, 3), which comes first in room order.
  const Case cases[] = {
      {SpecialRoom::Exit, {}, {{0, 3}}, {{2, 0}}, {}},                  // no Start: the town arrival is the Exit
      {SpecialRoom::Final, {{0, 3}}, {}, {}, {{2, 0}}},                 // no Boss on the last floor
      {SpecialRoom::AdditionalExit, {{0, 3}}, {{4, 3}}, {{2, 0}}, {}},  // the largest triangle, A first
  };
  for (const Case& c : cases) {
    // Built anew for each case, because GenerateRoomsLogic changes the room types in place.
    Data::Level level = LevelFrom(CROSS);
    Random random(1);
    std::string reason;
    ASSERT_TRUE(LevelGenerator::GenerateRoomsLogic(level, c.kind, random, &reason)) << reason;
    auto roles = Roles(level);
    EXPECT_EQ(roles[RoomType::Start], c.start) << static_cast<int>(c.kind);
    EXPECT_EQ(roles[RoomType::Boss], c.boss) << static_cast<int>(c.kind);
    EXPECT_EQ(roles[RoomType::Exit], c.exit) << static_cast<int>(c.kind);
    EXPECT_EQ(roles[RoomType::Special], c.special) << static_cast<int>(c.kind);
  }
}

TEST(LevelGeneratorTest, AQuestFloorDrawsItsStartAmongTheKeyRoomsAndPutsTheBossFarthest) {
  const char* layout =
      "K.....\n"
      "#.....\n"
      "######\n"
      "#.S..K\n"
      "K.....\n";
  // Key rooms in room order: (0, 0), (0, 4), (5, 1).
  const std::vector<Coordinate> keys = {{0, 0}, {0, 4}, {5, 1}};
  for (std::uint64_t seed = 0; seed < 6; ++seed) {
    Data::Level level = LevelFrom(layout);
    Random random(seed);
    ASSERT_TRUE(LevelGenerator::GenerateRoomsLogic(level, SpecialRoom::Quest, random));
    // A second generator with the same seed repeats the draw made inside GenerateRoomsLogic. This
    // holds as long as the start room is the first thing drawn there; an earlier draw would shift
    // the sequence and break the match.
    Random replay(seed);
    // The upper bound is exclusive: Range(0, 3) gives 0, 1 or 2, the valid indices of the three
    // keys.
    const Coordinate start = keys[static_cast<std::size_t>(replay.Range(0, 3))];
    auto roles = Roles(level);
    EXPECT_EQ(roles[RoomType::Start], std::vector<Coordinate>{start});
    // The start may stay in the candidate list because a point at distance zero is not picked.
    // From (0, 0), the squared distance to (5, 1) is 26 and to (0, 4) is 16, so the Boss goes to
    // (5, 1).
    EXPECT_EQ(roles[RoomType::Boss], std::vector<Coordinate>{LevelGenerator::FindFurtherPoint(start, keys)});
    EXPECT_EQ(roles[RoomType::Special], (std::vector<Coordinate>{{2, 1}}));
    // Three key rooms, less the Start and the Boss, leave one that is still a Key room.
    EXPECT_EQ(Count(level, RoomType::Key), 1);
  }
}

TEST(LevelGeneratorTest, LayoutsWhoseRolesCannotBePlacedAreRefused) {
  struct Case {
    const char* name;
    const char* layout;
    SpecialRoom kind;
    bool accepted;
    const char* reason;
  };
  // With a single key room the Start takes it, and the search for the farthest other key room
  // finds nothing and yields (0, 0). What lies in that corner then decides the outcome: nothing,
  // the start itself, a room with one door or a room with two.
  const Case cases[] = {
      {"no key room", "###\n", SpecialRoom::None, false, "no key room to start from"},
      // One key room at (0, 0): the boss fallback (0, 0) is the start room itself.
      {"start taken by the boss", "##\nK.\n", SpecialRoom::None, false, "the floor has no Start room"},
      // One key room, and (0, 0) is no room.
      {"boss on no room", "##K\n.#.\n", SpecialRoom::None, false, "Boss room not created!"},
      // One key room, and (0, 0) is another room: it becomes the Boss room.
      {"boss on the corner room", "##K\n#..\n", SpecialRoom::None, true, ""},
      {"no pair for an additional exit", "K#S\n", SpecialRoom::AdditionalExit, false,
       "no Start and Boss pair for the additional exit"},
      // The fallback (0, 0) is a room with two doors: no template of the role fits it, and it
      // would have no way down (or up).
      {"boss on a room with two doors", "##K\n##.\n", SpecialRoom::None, false, "the Boss room has 2 doors, not one"},
      {"start on a room with two doors", "S#\n##\n", SpecialRoom::Final, false, "the Start room has 2 doors, not one"},
      // No key room: the boss fallback (0, 0) is the Exit room.
      {"exit taken by the boss", "#\nS\n", SpecialRoom::Exit, false, "the floor has no Exit room"},
  };
  for (const Case& c : cases) {
    // One capture per case, so that a message logged by an earlier row cannot satisfy the check
    // for this one.
    LogCapture log;
    Data::Level level = LevelFrom(c.layout);
    Random random(4);
    std::string reason;
    EXPECT_EQ(LevelGenerator::GenerateRoomsLogic(level, c.kind, random, &reason), c.accepted) << c.name;
    // The accepted row expects an empty string: success leaves the reason unset.
    EXPECT_EQ(reason, c.reason) << c.name;
    // Checks both ways: the message must be logged in the row that has this reason and be absent
    // in the others.
    EXPECT_EQ(log.Contains("Boss room not created!"), std::string(c.reason) == "Boss room not created!") << c.name;
  }
  // The table checks that this layout is accepted; here the roles are checked too. The sole key
  // room (2, 1) is the Start, and the fallback corner (0, 0) is the Boss.
  Data::Level corner = LevelFrom("##K\n#..\n");
  Random random(4);
  ASSERT_TRUE(LevelGenerator::GenerateRoomsLogic(corner, SpecialRoom::None, random));
  EXPECT_EQ(corner.GetRoomByCoordinate({0, 0})->type, RoomType::Boss);
  EXPECT_EQ(corner.GetRoomByCoordinate({2, 1})->type, RoomType::Start);
}

TEST(LevelGeneratorTest, FarthestPointsAndLargestTriangle) {
  // From (1, 1), both (4, 5) and (5, 4) have squared distance 9 + 16 = 25, so list order decides.
  // The two copies of the origin have distance zero.
  const std::vector<Coordinate> points = {{1, 1}, {4, 5}, {5, 4}, {1, 1}};
  EXPECT_EQ(LevelGenerator::FindFurtherPoint({1, 1}, points), (Coordinate{4, 5}));  // first of equals
  // A list holding just the origin gives the same result as an empty list. The value (0, 0) can
  // thus mean "none found" or a real point, and a caller has to check that a room is there.
  EXPECT_EQ(LevelGenerator::FindFurtherPoint({1, 1}, {{1, 1}}), (Coordinate{0, 0}));
  EXPECT_EQ(LevelGenerator::FindFurtherPoint({3, 3}, {}), (Coordinate{0, 0}));

  LevelGenerator::CoordinatePair pair;
  // With the origin, (4, 0) and (0, 3) span an area of 6, against 1.5 for (1, 0) and (0, 3). (1,
  // 0) and (4, 0) lie on one line with the origin and span nothing.
  ASSERT_TRUE(LevelGenerator::FindFurtherPointsPair({0, 0}, {{1, 0}, {4, 0}, {0, 3}}, pair));
  EXPECT_EQ(pair.pointA, (Coordinate{4, 0}));
  EXPECT_EQ(pair.pointB, (Coordinate{0, 3}));
  // Points on the line y = x through the origin span triangles of area zero, which do not count as
  // a pair.
  EXPECT_FALSE(LevelGenerator::FindFurtherPointsPair({0, 0}, {{1, 1}, {2, 2}, {3, 3}}, pair));  // collinear
  EXPECT_FALSE(LevelGenerator::FindFurtherPointsPair({0, 0}, {{0, 0}, {2, 1}}, pair));          // one qualifies
}

TEST(LevelGeneratorTest, ARefusedLayoutIsDrawnAgainFromTheContinuingStream) {
  // One key point: the Boss falls back to (0, 0), which is often no room or the start room itself,
  // so many seeds need more than one layout.
  const DungeonGeneratorConfig config{9, 1, 4};
  LevelGenerator generator;
  // Optional rather than a number with a special value, since 0 is itself one of the seeds tried.
  std::optional<std::uint64_t> retried;
  LevelGenerationResult result;
  // The condition is checked before the next Generate call, so when a retried seed ends the
  // search, result still holds that seed's floor and attempt count for the replay below.
  for (std::uint64_t seed = 0; seed < 500 && !retried; ++seed) {
    Random random(seed);
    result = generator.Generate(config, SpecialRoom::None, Direction::Up, random);
    ASSERT_TRUE(result.ok()) << "seed " << seed << ": " << result.error;
    if (result.attempts > 1) retried = seed;
  }
  ASSERT_TRUE(retried) << "no seed needed a second layout";

  LogCapture log;
  // One stream serves all the attempts. Seeding again inside the loop would draw the first,
  // refused layout over and over.
  Random replay(*retried);
  DungeonGenerator maze;
  for (int attempt = 1; attempt <= result.attempts; ++attempt) {
    Data::Level level;
    LevelGenerator::GenerateRooms(maze.Generate(9, 1, 4, false, Direction::Up, replay), level.rooms);
    // The roles are run on refused layouts as well, because any draws they take from replay move
    // the stream on before the next layout.
    const bool accepted = LevelGenerator::GenerateRoomsLogic(level, SpecialRoom::None, replay);
    // Every attempt before the last must be refused and the last accepted, which also proves the
    // reported attempt count.
    EXPECT_EQ(accepted, attempt == result.attempts);
    if (accepted) {
      EXPECT_EQ(level, *result.level);
    }
  }
}

TEST(LevelGeneratorTest, AConfigurationThatCannotMakeAFloorFailsAfterBoundedAttempts) {
  struct Case {
    DungeonGeneratorConfig config;
    SpecialRoom kind;
    const char* reason;
  };
  const Case cases[] = {
      {{10, 4, 0}, SpecialRoom::None, "the layout has no room"},
      {{10, 0, 20}, SpecialRoom::Quest, "no key room to start from"},
      // The special room takes one of the two key points; one key room makes no pair.
      {{10, 2, 20}, SpecialRoom::AdditionalExit, "no Start and Boss pair for the additional exit"},
  };
  for (const Case& c : cases) {
    LevelGenerator generator;
    Random random(11);
    const LevelGenerationResult result = generator.Generate(c.config, c.kind, Direction::Down, random);
    EXPECT_FALSE(result.ok());
    // These settings fail on every layout, so the generator must stop at its limit instead of
    // drawing forever.
    EXPECT_EQ(result.attempts, LevelGenerator::MAX_ATTEMPTS);
    EXPECT_NE(result.error.find("no floor after 100 layouts"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
  }
  // Settings no generation accepts draw no layout at all.
  for (const DungeonGeneratorConfig& config :
       {DungeonGeneratorConfig{100000, 4, 20}, DungeonGeneratorConfig{10, 1 << 30, 20}}) {
    LevelGenerator generator;
    Random random(11);
    const LevelGenerationResult result = generator.Generate(config, SpecialRoom::None, Direction::Up, random);
    EXPECT_FALSE(result.ok());
    // Zero attempts tells settings rejected up front from settings that used up their retries.
    EXPECT_EQ(result.attempts, 0);
    // rfind with position 0 is a prefix test: it returns 0 just when the text begins with "no
    // floor: ". The message for used-up retries begins "no floor after" and would not match.
    EXPECT_EQ(result.error.rfind("no floor: ", 0), 0u) << result.error;
  }
  // The limits are inclusive: keyRooms 0 in the table above still gets as far as drawing layouts,
  // while 33 is one past the upper limit of 32.
  EXPECT_EQ((DungeonGeneratorConfig{100000, 4, 20}).RangeError(), "gridSize 100000 outside 5..64");
  EXPECT_EQ((DungeonGeneratorConfig{10, 33, 20}).RangeError(), "keyRooms 33 outside 0..32");
}

TEST(LevelGeneratorTest, SameSeedGivesTheSameFloorAndOtherSeedsDiffer) {
  const DungeonGeneratorConfig config{12, 6, 22};
  LevelGenerator generator;
  // Two streams with equal seeds go through the same generator object, so equal floors also show
  // that the first run leaves nothing behind that alters the second.
  Random a(21), b(21);
  const LevelGenerationResult first = generator.Generate(config, SpecialRoom::Quest, Direction::Left, a);
  const LevelGenerationResult again = generator.Generate(config, SpecialRoom::Quest, Direction::Left, b);
  ASSERT_TRUE(first.ok());
  EXPECT_EQ(first.level, again.level);
  int differing = 0;
  for (std::uint64_t seed = 22; seed < 32; ++seed) {
    Random random(seed);
    differing += generator.Generate(config, SpecialRoom::Quest, Direction::Left, random).level == first.level ? 0 : 1;
  }
  // Ten seeds, 22 to 31, are tried; one of them may happen to repeat the floor of seed 21.
  EXPECT_GE(differing, 9);
}

TEST(LevelGeneratorTest, SpecialRoomKindAndDirectionFollowTheTemplateAndTheFloor) {
  struct Case {
    std::optional<SpecialRoomTemplate> special;
    // Zero-based floor index: with the count of 15 passed below, 14 is the last floor.
    int floor;
    SpecialRoom kind;
    Direction direction;
  };
  // The number in a template is a door mask: 4 gives Down, 2 Right, 8 Left, 1 Up. Mask 6 sets both
  // Right and Down, names no single direction and gives Up. An Exit template means Exit on floor 0
  // and AdditionalExit on floor 3; a Quest template becomes Final on the last floor.
  const Case cases[] = {
      {std::nullopt, 4, SpecialRoom::None, Direction::Up},
      {SpecialRoomTemplate{"Exit", RoomTemplateType::Exit, 4}, 0, SpecialRoom::Exit, Direction::Down},
      {SpecialRoomTemplate{"Exit", RoomTemplateType::Exit, 2}, 3, SpecialRoom::AdditionalExit, Direction::Right},
      {SpecialRoomTemplate{"Final", RoomTemplateType::Quest, 8}, 14, SpecialRoom::Final, Direction::Left},
      {SpecialRoomTemplate{"Quest", RoomTemplateType::Quest, 1}, 2, SpecialRoom::Quest, Direction::Up},
      {SpecialRoomTemplate{"Odd", RoomTemplateType::Universal, 6}, 2, SpecialRoom::Quest, Direction::Up},
  };
  for (const Case& c : cases) {
    DungeonLevelConfig config;
    config.specialRoom = c.special;
    const LevelGenerator::SpecialRoomChoice choice = LevelGenerator::ChooseSpecialRoom(config, c.floor, 15);
    EXPECT_EQ(choice.specialRoom, c.kind) << c.floor;
    EXPECT_EQ(choice.direction, c.direction) << c.floor;
  }
  EXPECT_EQ(GetDirectionByMask(8), Direction::Left);
  // Up is also the result for a mask with no door, so it does not prove that the Up bit was set.
  EXPECT_EQ(GetDirectionByMask(0), Direction::Up);
}

TEST(LevelGeneratorTest, EveryShippedFloorGeneratesFloorsWithItsRoles) {
  Resources resources(test::ContentDir());
  const int floors = Data::Dungeon::LEVELS_COUNT;
  int previousBudget = 0;
  for (int floor = 0; floor < floors; ++floor) {
    JsonErrors errors;
    const auto config = resources.Load<DungeonLevelConfig>(DungeonLevelConfig::ResourcePath(floor), errors);
    ASSERT_TRUE(config) << errors.First();
    const int budget = config->mazeConfig.maxRooms;
    EXPECT_GE(budget, previousBudget) << "floor " << floor + 1;  // floors grow deeper down
    previousBudget = budget;
    // Worked out from the same configuration that GenerateFloor receives, so the role counts
    // expected below follow the content if a floor's special room changes.
    const SpecialRoom kind = LevelGenerator::ChooseSpecialRoom(*config, floor, floors).specialRoom;
    LevelGenerator generator;
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
      Random random(seed);
      const LevelGenerationResult result = generator.GenerateFloor(*config, floor, floors, random);
      ASSERT_TRUE(result.ok()) << "floor " << floor + 1 << " seed " << seed << ": " << result.error;
      const Data::Level& level = *result.level;
      const int rooms = static_cast<int>(level.rooms.size());
      // Integer division rounds down: a budget of 10 requires at least 20 / 3 = 6 rooms, and the
      // next check allows at most 11.
      EXPECT_GE(rooms, budget * 2 / 3) << "floor " << floor + 1 << " seed " << seed;
      EXPECT_LE(rooms, budget + 1) << "floor " << floor + 1 << " seed " << seed;
      ExpectConsistentRecords(level);
      EXPECT_EQ(Count(level, RoomType::Start), kind == SpecialRoom::Exit ? 0 : 1) << "floor " << floor + 1;
      EXPECT_EQ(Count(level, RoomType::Boss), kind == SpecialRoom::Final ? 0 : 1) << "floor " << floor + 1;
      const bool exit = kind == SpecialRoom::Exit || kind == SpecialRoom::AdditionalExit;
      EXPECT_EQ(Count(level, RoomType::Exit), exit ? 1 : 0) << "floor " << floor + 1;
      EXPECT_EQ(Count(level, RoomType::Special), kind == SpecialRoom::Quest || kind == SpecialRoom::Final ? 1 : 0);
    }
  }
}

TEST(LevelGeneratorTest, TheShippedFloorsFollowTheContentPlan) {
  Resources resources(test::ContentDir());
  // Floor number → the special room kind its configuration gives.
  const std::map<int, SpecialRoom> special = {{1, SpecialRoom::Exit},
                                              {3, SpecialRoom::Quest},
                                              {4, SpecialRoom::AdditionalExit},
                                              {7, SpecialRoom::Quest},
                                              {8, SpecialRoom::AdditionalExit},
                                              {11, SpecialRoom::Quest},
                                              {12, SpecialRoom::AdditionalExit},
                                              {15, SpecialRoom::Final}};
  // Numbers here count from 1, as in the map, while ResourcePath and ChooseSpecialRoom take a
  // zero-based index; hence number - 1.
  for (int number = 1; number <= 15; ++number) {
    JsonErrors errors;
    const auto config = resources.Load<DungeonLevelConfig>(DungeonLevelConfig::ResourcePath(number - 1), errors);
    ASSERT_TRUE(config) << errors.First();
    const auto found = special.find(number);
    // A floor absent from the map, such as 2 or 5, must have no special room, so adding one to its
    // configuration means adding it to the map.
    EXPECT_EQ(LevelGenerator::ChooseSpecialRoom(*config, number - 1, 15).specialRoom,
              found == special.end() ? SpecialRoom::None : found->second)
        << "floor " << number;
    if (number == 1) {
      EXPECT_NEAR(config->mazeConfig.maxRooms, 10, 1);
    }
    // The last floor may have a budget of 28 to 32 rooms, the first 9 to 11.
    if (number == 15) {
      EXPECT_NEAR(config->mazeConfig.maxRooms, 30, 2);
    }
  }
}

}  // namespace
}  // namespace lf
