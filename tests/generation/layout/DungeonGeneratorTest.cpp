// The layout generator: stored layouts per seed, determinism and the shape rules of a layout.
#include "generation/layout/DungeonGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "generation/layout/LayoutOutput.h"
#include "generation/layout/LayoutStats.h"

namespace lf {
namespace {

using Coordinate = DungeonGenerator::Coordinate;

// The arguments of one Generate call apart from the random source, in the same order, so {9, 4,
// 10, false, Direction::Up} means a grid of 9, 4 key rooms, a budget of 10 and no special room.
struct Settings {
  int size;
  int keyRooms;
  int rooms;
  bool special;
  Direction direction;
};

// Starts a fresh Random from the seed on each call, so equal arguments must give equal layouts.
// Pass a generator to reuse it across calls, or to read its grid through block() afterwards; with
// null a local one is used and dropped.
Layout Generate(std::uint64_t seed, const Settings& s, DungeonGenerator* generator = nullptr) {
  DungeonGenerator own;
  DungeonGenerator& g = generator ? *generator : own;
  Random random(seed);
  return g.Generate(s.size, s.keyRooms, s.rooms, s.special, s.direction, random);
}

// One seed with its settings and the drawing it must give. The drawing covers only the part of the
// grid that was laid: seed 1 uses a grid of 9, yet its text is 5 by 5.
struct Golden {
  std::uint64_t seed;
  Settings settings;
  const char* text;  // LayoutToText: the top line is the largest y
};

// Reference layouts. A change here means every stored floor of a seed changes: only accept a new
// reference when the generation rules themselves were meant to change.
const Golden GOLDEN[] = {
    {1,
     {9, 4, 10, false, Direction::Up},
     ".K...\n"
     ".#...\n"
     "K##..\n"
     "..##K\n"
     ".K#..\n"},
    {2,
     {12, 6, 22, false, Direction::Up},
     ".......K\n"
     "...K..##\n"
     "...#.##.\n"
     ".#####..\n"
     "K#.K.##K\n"
     ".....#..\n"
     ".....#..\n"
     "....K#..\n"},
    {3,
     {11, 5, 18, true, Direction::Left},
     "....##S\n"
     "..###..\n"
     "###.#K.\n"
     "K.###..\n"
     "..K.#K.\n"},
    {4,
     {14, 7, 30, true, Direction::Up},
     "....K....\n"
     "....#....\n"
     "....#...K\n"
     "..###K.##\n"
     "K##.#.##.\n"
     ".#.####..\n"
     "K###.K...\n"
     "..#......\n"
     "..#......\n"
     "..S......\n"},
};

// Takes each cell as the lower left corner of a 2 x 2 block and tests its four codes, where any
// non-zero code is a room of some kind. The loops stop one short of the edge so that x + 1 and y +
// 1 stay inside; a layout one cell wide or high has no block.
bool HasSquare(const Layout& layout) {
  for (int x = 0; x + 1 < layout.width; ++x) {
    for (int y = 0; y + 1 < layout.height; ++y) {
      if (layout.At(x, y) && layout.At(x + 1, y) && layout.At(x, y + 1) && layout.At(x + 1, y + 1)) return true;
    }
  }
  return false;
}

// Reads a cell that may lie outside the layout and gives 0, the code of an empty cell, there. A
// key cell on the border has such neighbours, because the layout ends at its outermost rooms.
int CodeAt(const Layout& layout, int x, int y) { return layout.Contains(x, y) ? layout.At(x, y) : 0; }

TEST(DungeonGeneratorTest, SeedsGiveTheirStoredLayouts) {
  for (const Golden& golden : GOLDEN) {
    EXPECT_EQ(LayoutToText(Generate(golden.seed, golden.settings)), golden.text) << "seed " << golden.seed;
  }
}

TEST(DungeonGeneratorTest, SameSeedGivesTheSameLayoutAndOtherSeedsDiffer) {
  const Settings settings{12, 6, 22, true, Direction::Right};
  DungeonGenerator reused;  // nothing but the weights carries over between generations
  // Runs a smaller, different configuration first, so that any grid state left over in the reused
  // generator would show up as a difference from the layout of a new one.
  Generate(99, {9, 3, 5, false, Direction::Up}, &reused);
  const Layout first = Generate(7, settings);
  EXPECT_EQ(Generate(7, settings, &reused), first);
  int differing = 0;
  for (std::uint64_t seed = 8; seed < 18; ++seed) differing += Generate(seed, settings) == first ? 0 : 1;
  // Of the ten seeds 8 to 17, one may happen to repeat the layout of seed 7; two repeats fail.
  EXPECT_GE(differing, 9);
}

TEST(DungeonGeneratorTest, NoLayoutHoldsATwoByTwoBlockOfRooms) {
  const Settings settings[] = {{9, 4, 10, false, Direction::Up},
                               {14, 7, 30, true, Direction::Down},
                               {11, 8, 40, true, Direction::Left},
                               {16, 10, 60, false, Direction::Up}};
  for (const Settings& s : settings) {
    for (std::uint64_t seed = 0; seed < 100; ++seed) {
      const Layout layout = Generate(seed, s);
      ASSERT_FALSE(HasSquare(layout)) << "seed " << seed << "\n" << LayoutToText(layout);
      // The budget may be passed by one room: with a budget of 10, 11 rooms still pass and 12
      // fail.
      ASSERT_LE(layout.RoomCount(), s.rooms + 1);
    }
  }
}

TEST(DungeonGeneratorTest, WithoutASpecialRoomTheFirstBranchStartsAtTheCentre) {
  DungeonGenerator generator;
  for (std::uint64_t seed = 0; seed < 50; ++seed) {
    for (int size : {9, 10}) {
      Generate(seed, {size, 4, 12, false, Direction::Up}, &generator);
      // Looks in the generator's own grid, since the returned layout no longer tells where the
      // centre was. The halving is an integer division: size 9 gives cell (4, 4) and size 10 gives
      // (5, 5), so both an odd and an even grid are tried.
      EXPECT_NE(generator.block({size / 2, size / 2}).type, DungeonGenerator::NONE) << "seed " << seed;
    }
  }
}

TEST(DungeonGeneratorTest, AKeyCellEndsItsBranchBesideExactlyOneCorridorCell) {
  // One branch only: nothing is laid after the key cell, so its neighbourhood is as when it was marked.
  for (std::uint64_t seed = 0; seed < 100; ++seed) {
    const Layout layout = Generate(seed, {11, 1, 5, false, Direction::Up});
    int keys = 0;
    for (int x = 0; x < layout.width; ++x) {
      for (int y = 0; y < layout.height; ++y) {
        if (layout.At(x, y) != DungeonGenerator::KEY) continue;
        ++keys;
        int paths = 0;
        for (const Coordinate& step : DungeonGenerator::OFFSETS) {
          // Only corridor cells among the offset neighbours count, and neighbours outside the
          // layout read as empty through CodeAt.
          paths += CodeAt(layout, x + step.x, y + step.y) == DungeonGenerator::PATH ? 1 : 0;
        }
        EXPECT_EQ(paths, 1) << "seed " << seed << "\n" << LayoutToText(layout);
      }
    }
    EXPECT_EQ(keys, 1) << "seed " << seed << "\n" << LayoutToText(layout);
  }
}

TEST(DungeonGeneratorTest, TheSpecialCellLiesOppositeItsDoorWithTheFirstCorridorCellInFront) {
  DungeonGenerator generator;
  for (Direction direction : {Direction::Up, Direction::Right, Direction::Down, Direction::Left}) {
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
      const int size = 12;
      Generate(seed, {size, 5, 20, true, direction}, &generator);
      std::optional<Coordinate> special;
      for (int x = 0; x < size; ++x) {
        for (int y = 0; y < size; ++y) {
          // Searched in the full grid, because the distance to the centre below needs grid
          // coordinates, not those of the cut-out layout.
          if (generator.block({x, y}).type == DungeonGenerator::SPECIAL) special = Coordinate{x, y};
        }
      }
      ASSERT_TRUE(special) << "seed " << seed;
      const Coordinate step = DungeonGenerator::DirectionToVector(direction);
      // One step in the door's direction must land on a corridor, otherwise the special room's
      // door would open onto nothing.
      EXPECT_EQ(generator.block(*special + step).type, DungeonGenerator::PATH) << "seed " << seed;
      // 30 % to 40 % of the grid side from the centre, rounded to a cell, on the side away from the door.
      const Coordinate centre{size / 2, size / 2};
      const float distance = Coordinate::Distance(*special, centre);
      // For a grid of 12 the range is 3.6 to 4.8 cells, and the 0.75 of slack for rounding widens
      // it to 2.85 to 5.55.
      EXPECT_GE(distance, 0.3f * size - 0.75f) << "seed " << seed;
      EXPECT_LE(distance, 0.4f * size + 0.75f) << "seed " << seed;
      const Coordinate away = *special - centre;
      // A dot product: negative means the cell lies against the door's direction as seen from the
      // centre. With Direction::Up the step is (0, 1), so the special cell must have a smaller y
      // than the centre.
      EXPECT_LT(away.x * step.x + away.y * step.y, 0) << "seed " << seed;
    }
  }
}

TEST(DungeonGeneratorTest, BudgetEdges) {
  // No budget with a special room: only the special cell, every later branch limit is negative.
  const Layout onlySpecial = Generate(5, {10, 4, 0, true, Direction::Down});
  ASSERT_EQ(onlySpecial.width, 1);
  ASSERT_EQ(onlySpecial.height, 1);
  EXPECT_EQ(onlySpecial.At(0, 0), DungeonGenerator::SPECIAL);
  // No budget and no special room: no cell at all.
  EXPECT_TRUE(Generate(5, {10, 4, 0, false, Direction::Up}).empty());
  // A budget of 20 doesn't help without a key room to lead a branch to, or without a grid to lay
  // it on: both give an empty layout.
  EXPECT_TRUE(Generate(5, {10, 0, 20, false, Direction::Up}).empty());
  EXPECT_TRUE(Generate(5, {0, 4, 20, false, Direction::Up}).empty());
}

TEST(DungeonGeneratorTest, DirectionsAndCoordinates) {
  EXPECT_EQ(InvertDirection(Direction::Up), Direction::Down);
  EXPECT_EQ(InvertDirection(Direction::Left), Direction::Right);
  EXPECT_EQ(DungeonGenerator::DirectionToVector(Direction::Up), (Coordinate{0, 1}));
  EXPECT_EQ(DungeonGenerator::DirectionToVector(Direction::Left), (Coordinate{-1, 0}));
  EXPECT_EQ((Coordinate{2, -3}).ToString(), "[2,-3]");
  EXPECT_EQ((Coordinate{1, 2} + Coordinate{3, 4}) * 2, (Coordinate{8, 12}));
  EXPECT_FLOAT_EQ(Coordinate::Distance({0, 0}, {3, 4}), 5.0f);
  // The hash is a plain sum, so (3, 4) and (4, 3) collide. Hash containers still tell them apart
  // by equality.
  EXPECT_EQ(std::hash<Coordinate>()({3, 4}), std::hash<int>()(3) + std::hash<int>()(4));
}

TEST(LayoutStatsTest, GathersTheRoomCountsOfEveryIteration) {
  DungeonGenerator generator;
  Random random(3);
  const DungeonGeneratorConfig config{11, 5, 18};
  const LayoutStats stats = IterateLayouts(generator, config, true, Direction::Down, 25, random);
  // Starts from the same seed as the Random given to IterateLayouts. The totals can only agree if
  // all 25 iterations draw one after another from that single source, with no reseeding and no
  // extra draws between them.
  Random replay(3);
  LayoutStats expected;
  for (int i = 0; i < 25; ++i) {
    expected.Add(generator.Generate(11, 5, 18, true, Direction::Down, replay).RoomCount());
  }
  EXPECT_EQ(stats.count, 25);
  EXPECT_EQ(stats.total, expected.total);
  EXPECT_EQ(stats.min, expected.min);
  EXPECT_EQ(stats.max, expected.max);
  EXPECT_LE(stats.min, stats.max);

  LayoutStats manual;
  manual.Add(9);
  manual.Add(12);
  manual.Add(12);
  manual.Add(8);
  // 9 + 12 + 12 + 8 = 41 over 4 entries gives 10.25. The spelling in the text is part of the
  // expected output.
  EXPECT_EQ(manual.ToString(), "[Stats: min=8 avarange=10.25 max=12]");
  // With nothing added yet the average is 0, not the result of a division by a zero count.
  EXPECT_EQ(LayoutStats().avarange(), 0.0f);
}

TEST(LayoutTest, RoomCountCountsEveryKindOfRoom) {
  // Two rooms in the first line, two in the second and one in the third make 5; the key and
  // special cells count like corridors.
  const std::optional<Layout> layout = LayoutFromText("#K.\n.S#\n..#\n");
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->RoomCount(), 5);
}

}  // namespace
}  // namespace lf
