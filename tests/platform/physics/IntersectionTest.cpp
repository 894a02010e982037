/*
 * Checks the overlap, distance and ray queries on turned boxes, spheres and capsules in two ways.
 * Hand-worked cases sit just on either side of contact, where a wrong formula shows first, and
 * touching counts as overlapping. Random shapes are compared with slower reference methods that
 * share no code with the queries, corner projection for box pairs and dense sampling for segments.
 * The generators start from fixed numbers, and failures print the case number. No test depends on
 * another.
 */
#include "platform/physics/Intersection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/random/Random.h"

namespace lf {
namespace {

const float QUARTER_TURN = glm::radians(90.0f);
const float EIGHTH_TURN = glm::radians(45.0f);

glm::quat AboutY(float angle) { return glm::angleAxis(angle, glm::vec3(0, 1, 0)); }

// The default rotation is no rotation at all: glm's constructor takes w first. Sizes are half
// extents, so 0.5 makes a cube with sides of 1.
WorldBox Box(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
  return MakeWorldBox(center, halfExtents, rotation);
}

glm::quat RandomRotation(Random& random) {
  glm::vec3 axis = random.InsideUnitSphere();
  // A point drawn very near the centre has no usable direction, and normalizing it would divide by
  // almost zero, so the Y axis stands in.
  if (glm::length(axis) < 1e-3f) axis = glm::vec3(0, 1, 0);
  return glm::angleAxis(random.Range(0.0f, 6.2831853f), glm::normalize(axis));
}

// The centre lies within spread of the origin and the sides are 0.1 to 3 long, which gives thin
// slabs and rods as well as near cubes.
WorldBox RandomBox(Random& random, float spread) {
  return Box(random.InsideUnitSphere() * spread,
             glm::vec3(random.Range(0.05f, 1.5f), random.Range(0.05f, 1.5f), random.Range(0.05f, 1.5f)),
             RandomRotation(random));
}

std::array<glm::vec3, 8> Corners(const WorldBox& box) {
  std::array<glm::vec3, 8> corners;
  for (int k = 0; k < 8; ++k) {
    // The three low bits of k choose the sides: k = 5, binary 101, gives +x, -y, +z. Scaling
    // happens in the box's own frame, before axes turns the corner into the world.
    const glm::vec3 sign((k & 1) ? 1.0f : -1.0f, (k & 2) ? 1.0f : -1.0f, (k & 4) ? 1.0f : -1.0f);
    corners[k] = box.center + box.axes * (sign * box.halfExtents);
  }
  return corners;
}

// Reference box test written differently: project both boxes' corners on every candidate axis.
// Returns the largest gap found (positive: separated by that much along some axis).
float LargestGap(const WorldBox& a, const WorldBox& b) {
  // Three face normals from each box and nine cross products of their edges. Two boxes are apart
  // exactly when their projections separate on at least one of these.
  std::array<glm::vec3, 15> axes;
  int count = 0;
  for (int i = 0; i < 3; ++i) axes[count++] = a.axes[i];
  for (int j = 0; j < 3; ++j) axes[count++] = b.axes[j];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) axes[count++] = glm::cross(a.axes[i], b.axes[j]);
  }
  const auto cornersA = Corners(a);
  const auto cornersB = Corners(b);
  float largest = -1e9f;
  for (glm::vec3 axis : axes) {
    // Parallel edges have a cross product near zero, which cannot be normalized. Skipping it loses
    // nothing, since the face normals cover that case.
    if (glm::length(axis) < 1e-3f) continue;
    axis = glm::normalize(axis);
    float minA = 1e9f, maxA = -1e9f, minB = 1e9f, maxB = -1e9f;
    for (const glm::vec3& c : cornersA) {
      minA = std::min(minA, glm::dot(c, axis));
      maxA = std::max(maxA, glm::dot(c, axis));
    }
    for (const glm::vec3& c : cornersB) {
      minB = std::min(minB, glm::dot(c, axis));
      maxB = std::max(maxB, glm::dot(c, axis));
    }
    // At most one of the two differences is positive, depending on which box comes first along the
    // axis. Unit cubes 1.5 apart project to [-0.5, 0.5] and [1, 2], a gap of 0.5. If all axes
    // overlap, the result is negative.
    largest = std::max(largest, std::max(minB - maxA, minA - maxB));
  }
  return largest;
}

struct BoxPairCase {
  std::string name;
  WorldBox a;
  WorldBox b;
  bool overlaps;
};

TEST(IntersectionTest, BoxPairsMatchGeometry) {
  const glm::vec3 half(0.5f);
  // Limits behind the numbers: a corner turned by 45 degrees reaches 0.7071, so contact ends at
  // 1.2071, between 1.15 and 1.22. After the quarter turn the long side lies along z, where 2 +
  // 0.5 exceeds 2.4, while along x only 0.5 + 0.5 is left against 1.2.
  const std::vector<BoxPairCase> cases = {
      {"faces touching", Box({0, 0, 0}, half), Box({1.0f, 0, 0}, half), true},
      {"faces just apart", Box({0, 0, 0}, half), Box({1.001f, 0, 0}, half), false},
      // The turned box reaches 0.5 * sqrt(2) along x: an unrotated test would miss this contact.
      {"turned corner reaches in", Box({0, 0, 0}, half), Box({1.15f, 0, 0}, half, AboutY(EIGHTH_TURN)), true},
      {"turned corner short", Box({0, 0, 0}, half), Box({1.22f, 0, 0}, half, AboutY(EIGHTH_TURN)), false},
      // Both turned by 45 degrees, side by side along their shared face normal: their world
      // bounds overlap but the boxes are 0.27 apart.
      {"turned side by side", Box({0, 0, 0}, half, AboutY(EIGHTH_TURN)),
       Box({0.9f, 0, 0.9f}, half, AboutY(EIGHTH_TURN)), false},
      {"quarter turn swaps extents", Box({0, 0, 0}, {2.0f, 0.5f, 0.5f}, AboutY(QUARTER_TURN)),
       Box({0, 0, 2.4f}, half), true},
      {"quarter turn leaves x short", Box({0, 0, 0}, {2.0f, 0.5f, 0.5f}, AboutY(QUARTER_TURN)),
       Box({1.2f, 0, 0}, half), false},
      {"one inside the other", Box({0, 0, 0}, glm::vec3(3.0f)), Box({0.5f, 0.2f, 0}, glm::vec3(0.1f)), true},
      // One box turned about x, the other about z, one above the other: their crossing edges
      // touch at a height of sqrt(2); only the axis across both edges tells them apart.
      {"edge over edge, touching", Box({0, 0, 0}, half, glm::angleAxis(EIGHTH_TURN, glm::vec3(1, 0, 0))),
       Box({0, 1.4142f, 0}, half, glm::angleAxis(EIGHTH_TURN, glm::vec3(0, 0, 1))), true},
      {"edge over edge, apart", Box({0, 0, 0}, half, glm::angleAxis(EIGHTH_TURN, glm::vec3(1, 0, 0))),
       Box({0, 1.45f, 0}, half, glm::angleAxis(EIGHTH_TURN, glm::vec3(0, 0, 1))), false},
  };
  for (const BoxPairCase& c : cases) {
    EXPECT_EQ(Overlaps(c.a, c.b), c.overlaps) << c.name;
    // The answer must not depend on which box is given first, although the two may play different
    // parts in the calculation.
    EXPECT_EQ(Overlaps(c.b, c.a), c.overlaps) << c.name << " (swapped)";
  }
}

TEST(IntersectionTest, BoxPairsAgreeWithCornerProjectionAndPointSampling) {
  Random random(11);
  int overlapping = 0;
  for (int n = 0; n < 3000; ++n) {
    const WorldBox a = RandomBox(random, 2.5f);
    const WorldBox b = RandomBox(random, 2.5f);
    const float gap = LargestGap(a, b);
    // Both methods round, so nearly touching pairs could differ without either being wrong.
    if (std::abs(gap) < 1e-3f) continue;  // too close to call for the reference's rounding
    ASSERT_EQ(Overlaps(a, b), gap < 0.0f) << "case " << n << " gap " << gap;
    overlapping += gap < 0.0f ? 1 : 0;
    if (gap > 0.0f) {
      // Independent of separating axes: no point of a's grid lies inside b.
      for (int k = 0; k < 125; ++k) {
        // Splits k into three base 5 digits and maps each to -1, -0.5, 0, 0.5 or 1. For k = 7 the
        // digits are 2, 1, 0, giving (0, -0.5, -1).
        const glm::vec3 f(k % 5 / 2.0f - 1.0f, k / 5 % 5 / 2.0f - 1.0f, k / 25 / 2.0f - 1.0f);
        const glm::vec3 p = a.center + a.axes * (f * a.halfExtents);
        // The axes form a rotation, so the transpose is the inverse and brings p into b's own
        // frame, where the inside test is one comparison per axis.
        const glm::vec3 local = glm::transpose(b.axes) * (p - b.center);
        // The slight shrinking keeps a point that rounds onto b's face from counting as inside. A
        // shared point would disprove the separation; finding none does not prove it, so this only
        // backs up the projection.
        ASSERT_FALSE(glm::all(glm::lessThanEqual(glm::abs(local), b.halfExtents * 0.999f))) << "case " << n;
      }
    }
  }
  EXPECT_GT(overlapping, 300);  // the sample holds both outcomes
}

TEST(IntersectionTest, SphereAgainstTurnedBox) {
  const WorldBox diamond = Box({0, 0, 0}, glm::vec3(0.5f), AboutY(EIGHTH_TURN));
  // The turned box points a corner along x at 0.7071. A sphere of radius 0.2 centred at 0.9 is
  // 0.193 away and touches; at 0.92 it is 0.213 away and does not.
  const float corner = 0.5f * std::sqrt(2.0f);
  struct Case {
    std::string name;
    WorldSphere sphere;
    bool overlaps;
  } cases[] = {
      {"reaches the corner", {{0.9f, 0, 0}, 0.2f}, true},
      {"short of the corner", {{0.92f, 0, 0}, 0.2f}, false},
      {"touches the corner", {{corner + 0.25f, 0, 0}, 0.25f}, true},
      // Inside the box's world bounds, yet 0.35 from its face.
      {"inside bounds, off the face", {{0.6f, 0, 0.6f}, 0.2f}, false},
      {"centre inside", {{0.1f, 0.2f, 0}, 0.01f}, true},
      {"over the top face, touching", {{0, 0.75f, 0}, 0.25f}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(Overlaps(diamond, c.sphere), c.overlaps) << c.name;
}

TEST(IntersectionTest, CapsulesAgainstSpheresAndBoxes) {
  const WorldBox cube = Box({0, 0, 0}, glm::vec3(0.5f));
  const auto capsule = [](glm::vec3 a, glm::vec3 b, float radius) { return WorldCapsule{a, b, radius}; };
  // The end cap cases leave 2 - 0.5 = 1.5 between the segment's near end and the cube's face. The
  // degenerate segment has both ends at one point, so the capsule acts as a sphere and the
  // calculation must cope with a length of zero.
  struct BoxCase {
    std::string name;
    WorldCapsule capsule;
    bool overlaps;
  } boxCases[] = {
      // Runs parallel to the cube's top front edge, 0.3 above and 0.3 in front of it: 0.4243 away.
      {"past an edge, reaching", capsule({-2, 0.8f, 0.8f}, {2, 0.8f, 0.8f}, 0.43f), true},
      {"past an edge, short", capsule({-2, 0.8f, 0.8f}, {2, 0.8f, 0.8f}, 0.42f), false},
      // Diagonal over the top face, its middle 0.5 above it.
      {"across the top, touching", capsule({1, 1, -1}, {-1, 1, 1}, 0.5f), true},
      {"across the top, short", capsule({1, 1, -1}, {-1, 1, 1}, 0.49f), false},
      {"through the box", capsule({-3, 0.1f, 0.2f}, {3, -0.1f, 0}, 0.01f), true},
      {"end cap near a face", capsule({2, 0, 0}, {3, 0, 0}, 1.5f), true},
      {"end cap short of a face", capsule({2, 0, 0}, {3, 0, 0}, 1.49f), false},
      {"degenerate segment", capsule({0, 1.2f, 0}, {0, 1.2f, 0}, 0.7f), true},
  };
  for (const BoxCase& c : boxCases) EXPECT_EQ(Overlaps(cube, c.capsule), c.overlaps) << c.name;

  const WorldCapsule upright = capsule({0, 0, 0}, {0, 2, 0}, 0.5f);
  EXPECT_TRUE(Overlaps(WorldSphere{{1.0f, 1.0f, 0}, 0.5f}, upright));   // side, touching
  EXPECT_FALSE(Overlaps(WorldSphere{{1.01f, 1.0f, 0}, 0.5f}, upright));
  EXPECT_TRUE(Overlaps(WorldSphere{{0, 3.0f, 0}, 0.5f}, upright));      // top cap, touching
  // The centre is sqrt(0.36 + 0.36) = 0.849 from the segment's top end, more than the radii's sum
  // of 0.8. The world bounds of the two do overlap, so a test on bounds alone would get this
  // wrong.
  EXPECT_FALSE(Overlaps(WorldSphere{{0.6f, 2.6f, 0}, 0.3f}, upright));  // beside the cap: 0.35 apart
}

TEST(IntersectionTest, SegmentBoxDistanceIsExact) {
  Random random(5);
  for (int n = 0; n < 400; ++n) {
    const WorldBox box = RandomBox(random, 1.0f);
    const glm::vec3 a = random.InsideUnitSphere() * 4.0f;
    const glm::vec3 b = random.InsideUnitSphere() * 4.0f;
    // The function returns the square, so the root is taken before comparing it with plain
    // distances.
    const float exact = std::sqrt(SegmentBoxDistanceSquared(a, b, box));
    constexpr int STEPS = 4000;
    float sampled = 1e9f;
    for (int k = 0; k <= STEPS; ++k) {
      sampled = std::min(sampled, Distance(a + (b - a) * (float(k) / STEPS), box));
    }
    // Distance to a convex set changes no faster than the point moves.
    const float step = glm::length(b - a) / STEPS;
    // Every sample is a point of the segment, so none can be nearer than the true minimum. The
    // small constant covers rounding only.
    ASSERT_LE(exact, sampled + 1e-4f) << "case " << n;
    // The true nearest point is at most half a step from some sample, so the sampled minimum can
    // be too large by no more than that. With ends up to 8 m apart, half a step is at most 0.001.
    ASSERT_LE(sampled, exact + step * 0.5f + 1e-4f) << "case " << n;
  }
}

TEST(IntersectionTest, DistanceFromPointToShapes) {
  const WorldBox diamond = Box({0, 0, 0}, glm::vec3(0.5f), AboutY(EIGHTH_TURN));
  // The point lies straight out from a face turned by 45 degrees: sqrt(2) from the centre, less
  // the half extent of 0.5.
  EXPECT_NEAR(Distance({1, 0, 1}, diamond), std::sqrt(2.0f) - 0.5f, 1e-5f);
  EXPECT_EQ(Distance({0.1f, 0, 0}, diamond), 0.0f);
  EXPECT_NEAR(Distance({0, 5, 0}, WorldSphere{{0, 1, 0}, 1.0f}), 3.0f, 1e-6f);
  EXPECT_NEAR(Distance({3, 1, 0}, WorldCapsule{{0, 0, 0}, {0, 2, 0}, 0.5f}), 2.5f, 1e-6f);
  // The point is 0.2 above the segment's end but within the cap's radius of 0.5. Inside a shape
  // the distance is exactly 0, not negative.
  EXPECT_EQ(Distance({0, 2.2f, 0}, WorldCapsule{{0, 0, 0}, {0, 2, 0}, 0.5f}), 0.0f);
}

TEST(IntersectionTest, RayDistances) {
  const glm::vec3 east(1, 0, 0);
  const WorldBox diamond = Box({5, 0, 0}, glm::vec3(0.5f), AboutY(EIGHTH_TURN));
  EXPECT_NEAR(*RayDistance({0, 0, 0}, east, 10, diamond), 5.0f - 0.5f * std::sqrt(2.0f), 1e-5f);
  // The box's corner is met at about 4.29, beyond the ray's length of 4, so the result is empty.
  // The dereferenced calls rely on a hit being there.
  EXPECT_FALSE(RayDistance({0, 0, 0}, east, 4.0f, diamond));
  EXPECT_FALSE(RayDistance({0, 0, 0}, -east, 10, diamond));
  // A ray that starts inside a shape hits at once, at distance 0, and not where it leaves.
  EXPECT_EQ(*RayDistance({5, 0, 0}, east, 10, diamond), 0.0f);

  EXPECT_NEAR(*RayDistance({0, 0, 0}, east, 10, WorldSphere{{4, 0, 0}, 1}), 3.0f, 1e-5f);
  EXPECT_FALSE(RayDistance({0, 1.01f, 0}, east, 10, WorldSphere{{4, 0, 0}, 1}));

  const WorldCapsule lying{{3, 0, -1}, {3, 0, 1}, 0.5f};
  EXPECT_NEAR(*RayDistance({0, 0, 0}, east, 10, lying), 2.5f, 1e-5f);                      // curved side
  // Runs along the capsule's own axis: the cap's tip is at z = -1.5, which is 3.5 from the start
  // at -5.
  EXPECT_NEAR(*RayDistance({3, 0, -5}, {0, 0, 1}, 10, lying), 3.5f, 1e-5f);                // end cap
  // At a height of 0.3 the round section is sqrt(0.25 - 0.09) = 0.4 wide to each side, so the hit
  // comes at 2.6.
  EXPECT_NEAR(*RayDistance({0, 0.3f, 0}, east, 10, lying), 3.0f - std::sqrt(0.16f), 1e-5f);
  EXPECT_FALSE(RayDistance({0, 0.51f, 0}, east, 10, lying));
  // Starts inside the rounded end: 0.28 from the segment's end point, within the radius of 0.5.
  EXPECT_EQ(*RayDistance({3, 0.2f, 1.2f}, east, 10, lying), 0.0f);
}

}  // namespace
}  // namespace lf
