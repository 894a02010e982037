/*
 * Pins down the edge behaviour of the range, distance and curve helpers: which ends are included,
 * where input is clamped and how halves round. Random draws use a fixed seed and therefore repeat
 * from run to run. Most other inputs give results that floats hold exactly, which is why plain
 * equality is enough for them.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/math/Distance.h"
#include "core/math/QuadBez.h"
#include "core/math/Range.h"
#include "platform/random/Random.h"

namespace lf {
namespace {

TEST(RangeTest, IntRandomIncludesBothEnds) {
  Random random(5);
  std::set<int> seen;
  for (int i = 0; i < 500; ++i) seen.insert(Range::Int{1, 3}.random(random));
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  // A range of a single value must still yield that value.
  for (int i = 0; i < 20; ++i) EXPECT_EQ((Range::Int{2, 2}.random(random)), 2);
}

TEST(RangeTest, FloatRandomStaysWithinBothEnds) {
  Random random(5);
  for (int i = 0; i < 500; ++i) {
    float value = Range::Float{-1.0f, 2.0f}.random(random);
    ASSERT_GE(value, -1.0f);
    ASSERT_LE(value, 2.0f);
  }
}

TEST(RangeTest, IntLerpRoundsHalvesToEven) {
  struct Case {
    Range::Int range;
    float t;
    int expected;
  };
  // The halves 1.5, 2.5 and 3.5 become 2, 2 and 4; rounding halves up would turn 2.5 into 3. The
  // last range runs backwards: 4 - 0.25 * 4 = 3.
  for (Case c : {Case{{0, 3}, 0.5f, 2}, Case{{0, 5}, 0.5f, 2}, Case{{0, 7}, 0.5f, 4}, Case{{0, 10}, 2.0f, 10},
                 Case{{0, 10}, -1.0f, 0}, Case{{4, 0}, 0.25f, 3}}) {
    EXPECT_EQ(c.range.Lerp(c.t), c.expected) << c.range.min << ".." << c.range.max << " at " << c.t;
  }
}

TEST(RangeTest, FloatRateLerpClampAndContains) {
  Range::Float range{2.0f, 6.0f};
  EXPECT_EQ(range.Rate(1.0f), 0.0f);
  EXPECT_EQ(range.Rate(2.0f), 0.0f);
  // The rate is the share of the way from min: (3 - 2) / (6 - 2) = 0.25.
  EXPECT_EQ(range.Rate(3.0f), 0.25f);
  EXPECT_EQ(range.Rate(6.0f), 1.0f);
  EXPECT_EQ(range.Lerp(0.5f), 4.0f);
  EXPECT_EQ(range.Lerp(3.0f), 6.0f);
  EXPECT_EQ(range.Clamp(9.0f), 6.0f);
  EXPECT_TRUE(range.Contains(2.0f));
  EXPECT_TRUE(range.Contains(6.0f));
  EXPECT_FALSE(range.Contains(6.01f));
  EXPECT_EQ(range.length(), 4.0f);
  // The length stays positive when min and max are swapped.
  EXPECT_EQ((Range::Float{6.0f, 2.0f}.length()), 4.0f);
  // A range of one point never divides: 0 up to it, 1 above.
  Range::Float point{3.0f, 3.0f};
  EXPECT_EQ(point.Rate(3.0f), 0.0f);
  EXPECT_EQ(point.Rate(2.0f), 0.0f);
  EXPECT_EQ(point.Rate(3.5f), 1.0f);
}

TEST(RangeTest, VectorLerpClampsT) {
  Range::Vector3 range{{0, 0, 0}, {2, 4, -2}};
  EXPECT_EQ(range.Lerp(0.5f), glm::vec3(1, 2, -1));
  EXPECT_EQ(range.Lerp(7.0f), glm::vec3(2, 4, -2));
}

TEST(DistanceTest, BoundsAreExactlyAsDocumented) {
  glm::vec3 origin(0.0f), three(3, 0, 4);  // distance 5
  // IsLow excludes the limit and IsHigh includes it, so at exactly 5 only IsHigh holds.
  EXPECT_FALSE(Distance::IsLow(origin, three, 5.0f));
  EXPECT_TRUE(Distance::IsLow(origin, three, 5.001f));
  EXPECT_TRUE(Distance::IsHigh(origin, three, 5.0f));
  EXPECT_FALSE(Distance::IsHigh(origin, three, 5.001f));
  EXPECT_TRUE(Distance::IsBetween(origin, three, 5.0f, 6.0f));   // min included
  EXPECT_FALSE(Distance::IsBetween(origin, three, 4.0f, 5.0f));  // max excluded
  EXPECT_TRUE(Distance::IsBetween(origin, three, Range::Float{4.0f, 5.5f}));
}

TEST(QuadBezTest, InterpolatesAndMeasuresTheControlPolygon) {
  QuadBez curve({0, 0, 0}, {1, 2, 0}, {2, 0, 0});
  EXPECT_EQ(curve.Interp(0.0f), glm::vec3(0, 0, 0));
  EXPECT_EQ(curve.Interp(1.0f), glm::vec3(2, 0, 0));
  EXPECT_EQ(curve.Interp(0.5f), glm::vec3(1, 1, 0));
  // This is the sum of the two legs of the control polygon, each the root of 5, and not the
  // shorter arc of the curve.
  EXPECT_FLOAT_EQ(curve.length(), 2.0f * std::sqrt(5.0f));
  // At t = 2 the weights are 1, -4 and 4, so x = -4 + 8 = 4 and y = -8.
  EXPECT_EQ(curve.Interp(2.0f), glm::vec3(4, -8, 0));  // not clamped
  EXPECT_EQ(QuadBez().length(), 0.0f);
}

}  // namespace
}  // namespace lf
