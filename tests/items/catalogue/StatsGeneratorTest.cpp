/*
 * Checks the random generator of equipment stats. It first draws a quality from a weight table,
 * starting at a minimum quality, and then spreads quality times points over a subset of the
 * allowed attributes. Several tests repeat the quality draw on a second Random with the same seed
 * and work out the expected result from it. They therefore depend on that draw being the first one
 * Generate makes and on its range being the sum of the weights in play.
 */
#include <gtest/gtest.h>

#include <array>

#include "items/catalogue/ItemConfig.h"
#include "platform/random/Random.h"

namespace lf {
namespace {

// Weights are indexed by quality, from White at 0 to Orange at 3; the flags allow strength,
// dexterity and vitality in that order.
StatsGenerator Generator(std::vector<int> weights, int points, bool s, bool d, bool v) {
  StatsGenerator g;
  g.weights = std::move(weights);
  g.points = points;
  g.strength = s;
  g.dexterity = d;
  g.vitality = v;
  return g;
}

TEST(StatsGeneratorTest, OrangeMinimumAlwaysGivesQualityThree) {
  const StatsGenerator g = Generator({125, 25, 5, 1}, 2, true, true, true);
  for (std::uint64_t seed = 1; seed <= 500; ++seed) {
    Random random(seed);
    Data::Stats stats;
    ASSERT_TRUE(g.Generate(random, ItemQuality::Orange, stats));
    // An Orange minimum leaves just the last weight, so the quality is 3 whatever the draw, and 3
    // * 2 points make 6.
    EXPECT_EQ(stats.points(), 6) << "seed " << seed;
  }
}

TEST(StatsGeneratorTest, NothingIsGeneratedWithoutPointsFlagsOrTable) {
  struct Case {
    const char* name;
    StatsGenerator generator;
    ItemQuality minimum;
  };
  // Each row spoils one condition and keeps the others good. In the row with the short table the
  // walk would start at index 3 of a table with 2 entries.
  const Case cases[] = {
      {"no attribute allowed", Generator({0, 1, 0, 0}, 3, false, false, false), ItemQuality::White},
      {"no points", Generator({0, 1, 0, 0}, 0, true, true, true), ItemQuality::White},
      {"quality 0 drawn", Generator({1, 0, 0, 0}, 3, true, true, true), ItemQuality::White},
      {"empty table", Generator({}, 3, true, true, true), ItemQuality::White},
      {"table shorter than the minimum", Generator({1, 1}, 3, true, true, true), ItemQuality::Orange},
      {"all weights zero", Generator({0, 0, 0, 0}, 3, true, true, true), ItemQuality::White},
  };
  for (const Case& c : cases) {
    Random random(7);
    // Nines are no result the generator could leave by chance, so an early write to the output
    // would be noticed.
    Data::Stats stats{9, 9, 9};
    EXPECT_FALSE(c.generator.Generate(random, c.minimum, stats)) << c.name;
    EXPECT_EQ(stats, (Data::Stats{9, 9, 9})) << c.name << ": stats left as they were";
    // The overload that returns text starts from the same seed and reports the same refusal as an
    // empty string.
    Random again(7);
    EXPECT_EQ(c.generator.Generate(again, c.minimum), "") << c.name;
  }
}

// The walk subtracts weights from one draw in [0, sum): replaying the draw on a copy of the
// generator tells which quality each seed must give, right at the bounds between two entries.
TEST(StatsGeneratorTest, QualityWalkFollowsTheDrawAtEveryBound) {
  const StatsGenerator g = Generator({3, 2, 0, 1}, 1, true, false, false);
  std::array<int, 6> seen{};
  for (std::uint64_t seed = 1; seed <= 400; ++seed) {
    Random random(seed);
    Random replay(seed);
    const int r = replay.Range(0, 6);
    // Draws 0 to 2 fall to weight 3 and draws 3 and 4 to weight 2. Draw 5 leaves 5 - 3 - 2 = 0,
    // which must pass over the weight of 0 and land on quality 3.
    const int expected = r < 3 ? 0 : r < 5 ? 1 : 3;  // weight 0 of Violet is never chosen
    ++seen[static_cast<std::size_t>(r)];
    Data::Stats stats;
    const bool generated = g.Generate(random, ItemQuality::White, stats);
    EXPECT_EQ(generated, expected > 0) << "r " << r;
    if (generated) {
      // With one point per grade and strength alone allowed, strength is the quality itself.
      EXPECT_EQ(stats.strength, expected) << "r " << r;
    }
  }
  // Guards the test itself: without all six draws among the seeds, some bound would go unchecked.
  for (int r = 0; r < 6; ++r) EXPECT_GT(seen[static_cast<std::size_t>(r)], 0) << "draw " << r << " never came up";
}

TEST(StatsGeneratorTest, MinimumQualityStartsTheWalkThere) {
  // From Green the table is (25, 5, 1) of 31: only qualities 1..3.
  const StatsGenerator g = Generator({125, 25, 5, 1}, 1, false, true, false);
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    Random random(seed);
    Random replay(seed);
    // Draws 0 to 24 give quality 1, 25 to 29 give 2 and 30 gives 3. White's weight of 125 must not
    // be part of the sum.
    const int r = replay.Range(0, 31);
    Data::Stats stats;
    ASSERT_TRUE(g.Generate(random, ItemQuality::Green, stats));
    EXPECT_EQ(stats.dexterity, r < 25 ? 1 : r < 30 ? 2 : 3);
  }
}

TEST(StatsGeneratorTest, DefaultWeightsGiveTheDesignedChances) {
  const StatsGenerator g = Generator({125, 25, 5, 1}, 1, true, false, false);
  Random random(2024);
  std::array<int, 4> counts{};
  const int draws = 156000;
  for (int i = 0; i < draws; ++i) {
    Data::Stats stats;
    // A refusal stands for quality 0, since that is the one reason left with these settings.
    const int q = g.Generate(random, ItemQuality::White, stats) ? stats.strength : 0;
    ++counts[static_cast<std::size_t>(q)];
  }
  const double expected[] = {125.0 / 156, 25.0 / 156, 5.0 / 156, 1.0 / 156};
  for (int q = 0; q < 4; ++q) {
    // With 156000 draws the expected counts are 125000, 25000, 5000 and 1000, and the tolerance of
    // 0.004 is 624 draws. The fixed seed makes the outcome the same on each run.
    EXPECT_NEAR(counts[static_cast<std::size_t>(q)] / double(draws), expected[q], 0.004) << "quality " << q;
  }
}

TEST(StatsGeneratorTest, PointsGoOnlyToTheChosenSubsetAndAddUp) {
  const StatsGenerator g = Generator({0, 0, 0, 1}, 4, true, false, true);  // 12 points, mask 101
  std::array<int, 8> subsets{};
  for (std::uint64_t seed = 1; seed <= 600; ++seed) {
    Random random(seed);
    Data::Stats stats;
    ASSERT_TRUE(g.Generate(random, ItemQuality::White, stats));
    EXPECT_EQ(stats.points(), 12);
    EXPECT_EQ(stats.dexterity, 0);
    EXPECT_GE(stats.strength, 0);
    EXPECT_GE(stats.vitality, 0);
    // The index has bit 1 for strength and bit 4 for vitality, taken from which attributes
    // received points. Bit 2 would be dexterity, which is not allowed here.
    ++subsets[static_cast<std::size_t>((stats.strength > 0 ? 1 : 0) | (stats.vitality > 0 ? 4 : 0))];
  }
  // Subsets {str}, {vit} and {str, vit} all occur.
  EXPECT_GT(subsets[1], 0);
  EXPECT_GT(subsets[4], 0);
  EXPECT_GT(subsets[5], 0);
}

TEST(StatsGeneratorTest, SameSeedSameData) {
  const StatsGenerator g = Generator({125, 25, 5, 1}, 3, true, true, true);
  for (std::uint64_t seed = 1; seed <= 50; ++seed) {
    Random a(seed), b(seed);
    EXPECT_EQ(g.Generate(a, ItemQuality::Green), g.Generate(b, ItemQuality::Green));
  }
  Random random(11);
  const std::string data = g.Generate(random, ItemQuality::Orange);
  // rfind with position 0 matches at the very start or not at all, so this asks whether the text
  // begins with the strength key.
  EXPECT_EQ(data.rfind("{\"strength\":", 0), 0u) << data;
}

}  // namespace
}  // namespace lf
