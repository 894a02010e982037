/*
 * Checks Random's number ranges, its repeatability and its points in a circle and a ball. Each
 * test seeds its own generator and draws many values, so bounds are checked on a repeatable
 * sample.
 */
#include "platform/random/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace lf {
namespace {

TEST(RandomTest, IntegerRangeExcludesUpperEnd) {
  Random random(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int value = random.Range(1, 4);
    ASSERT_GE(value, 1);
    ASSERT_LT(value, 4);
    seen.insert(value);
  }
  // With 2000 draws over three values, a missing one points to a range error, not chance.
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST(RandomTest, EmptyOrReversedIntegerRangeYieldsMin) {
  Random random(7);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 2), 5);
  EXPECT_EQ(random.Range(-3, -2), -3);
}

TEST(RandomTest, FullIntegerSpanStaysInRange) {
  Random random(1);
  for (int i = 0; i < 1000; ++i) {
    // The width of this span, 2^32 - 1, does not fit in an int.
    int value = random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    ASSERT_LT(value, std::numeric_limits<int>::max());
  }
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
  Random random(3);
  for (int i = 0; i < 2000; ++i) {
    float value = random.Range(-2.0f, 2.0f);
    ASSERT_GE(value, -2.0f);
    ASSERT_LE(value, 2.0f);
    float unit = random.Value();
    ASSERT_GE(unit, 0.0f);
    ASSERT_LE(unit, 1.0f);
  }
  // Equal float ends return that value exactly.
  EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
}

TEST(RandomTest, SameSeedSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    std::uint32_t x = a.NextUInt();
    ASSERT_EQ(x, b.NextUInt());
    // One differing draw is enough; single values may coincide between seeds.
    differs |= x != c.NextUInt();
  }
  EXPECT_TRUE(differs);
}

TEST(RandomTest, PointsLieInsideUnitCircleAndBall) {
  Random random(9);
  for (int i = 0; i < 500; ++i) {
    glm::vec2 p = random.InsideUnitCircle();
    // The squared length suffices, since the radius is 1.
    ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
    glm::vec3 q = random.InsideUnitSphere();
    ASSERT_LE(q.x * q.x + q.y * q.y + q.z * q.z, 1.0f);
  }
}

}  // namespace
}  // namespace lf
