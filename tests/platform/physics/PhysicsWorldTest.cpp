/*
 * Checks PhysicsWorld's overlap, check and ray queries, first against answers worked out from
 * shape geometry and then against a direct test of every collider. Small helpers build colliders,
 * poses and queries, so a test reads as place, query, compare. Tests create their own worlds and
 * share no mutable state; a collider is reached through the ColliderId that Add returned. The last
 * test drives a changing world from a fixed random seed and rebuilds each expected answer from
 * Find, WorldShapeOf and the free functions Overlaps and RayDistance.
 */
#include "platform/physics/PhysicsWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/physics/Intersection.h"
#include "platform/random/Random.h"

namespace lf {
namespace {

const glm::quat NO_ROTATION(1, 0, 0, 0);

// A positive angle turns +X towards -Z: at 90 degrees an offset of (3, 0, 0) lands on (0, 0, -3),
// which the offset box case relies on.
glm::quat AboutY(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

ColliderPose At(glm::vec3 position, glm::quat rotation = NO_ROTATION, glm::vec3 scale = glm::vec3(1)) {
  return ColliderPose{position, rotation, scale};
}

// The sphere sits on the object's origin and starts enabled. Without an owner argument it carries
// NO_OWNER, so FirstPerOwner does not group it with others.
Collider Sphere(float radius, int layer = 0, std::uint64_t owner = NO_OWNER) {
  return Collider{SphereShape{{0, 0, 0}, radius}, layer, true, owner};
}

Collider Box(glm::vec3 halfExtents, glm::vec3 center = glm::vec3(0)) { return Collider{BoxShape{center, halfExtents}}; }

// The height is the full length with both caps: radius 0.5 and height 4 along x ends at x = 2,
// with a straight core from -1.5 to 1.5.
Collider Capsule(float radius, float height, CapsuleAxis axis, glm::vec3 center = glm::vec3(0)) {
  return Collider{CapsuleShape{center, radius, height, axis}};
}

// Keeps the result order, so a caller can check it with ElementsAre or ignore it with
// UnorderedElementsAre.
std::vector<ColliderId> Ids(const std::vector<ColliderHit>& hits) {
  std::vector<ColliderId> ids;
  for (const ColliderHit& hit : hits) ids.push_back(hit.collider);
  return ids;
}

// Holds either kind of query as plain data, so sphere and box cases fit in one table. RunQuery
// reads the rotation only for a box.
struct Query {
  enum Kind { SphereQuery, BoxQuery } kind;
  glm::vec3 center;
  glm::vec3 size;  // radius in x for a sphere, half extents for a box
  glm::quat rotation = NO_ROTATION;
};

Query SphereAt(glm::vec3 center, float radius) { return {Query::SphereQuery, center, glm::vec3(radius, 0, 0)}; }
Query BoxAt(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation = NO_ROTATION) {
  return {Query::BoxQuery, center, halfExtents, rotation};
}

std::vector<ColliderHit> RunQuery(const PhysicsWorld& world, const Query& query, LayerMask mask = ALL_LAYERS) {
  return query.kind == Query::SphereQuery ? world.OverlapSphere(query.center, query.size.x, mask)
                                          : world.OverlapBox(query.center, query.size, query.rotation, mask);
}

struct PlacedCase {
  std::string name;
  Collider collider;
  ColliderPose pose;
  Query query;
  // Touching surfaces count as found.
  bool found;
};

// Each case places one collider and runs one query; the expected answers follow from the
// shapes' exact geometry, with scale applied as the scene graph applies it.
TEST(PhysicsWorldTest, QueriesFollowPlacedShapes) {
  // A half extent of 0.5 turned 45 degrees puts a corner at 0.707 on the x axis, and a sphere at
  // 0.9 with radius 0.2 reaches in to 0.7. The sphere at (0.6, 0, 0.6) is 0.849 from the centre,
  // so 0.349 off the face and out of reach, though its centre lies within the box's axis-aligned
  // bounds. Scale applies before rotation: x scale 4 gives a half extent of 2, which a 90 degree
  // turn moves to z. The turned box at x = 1.1 has its near edge at 0.393, between the capsule
  // radii 0.35 and 0.4.
  const std::vector<PlacedCase> cases = {
      {"box turned 45, corner inside sphere", Box(glm::vec3(0.5f)), At({0, 0, 0}, AboutY(45)), SphereAt({0.9f, 0, 0}, 0.2f), true},
      {"box turned 45, sphere in bounds only", Box(glm::vec3(0.5f)), At({0, 0, 0}, AboutY(45)), SphereAt({0.6f, 0, 0.6f}, 0.2f), false},
      {"box query turned 45 reaches a sphere", Sphere(0.2f), At({0.9f, 0, 0}), BoxAt({0, 0, 0}, glm::vec3(0.5f), AboutY(45)), true},
      {"box query turned 45, sphere off its face", Sphere(0.2f), At({0.6f, 0, 0.6f}), BoxAt({0, 0, 0}, glm::vec3(0.5f), AboutY(45)), false},
      {"box offset centre", Box(glm::vec3(0.5f), {3, 0, 0}), At({0, 0, 0}), SphereAt({3, 0, 0}, 0.1f), true},
      {"box offset centre turns with the object", Box(glm::vec3(0.5f), {3, 0, 0}), At({0, 0, 0}, AboutY(90)), SphereAt({0, 0, -3}, 0.1f), true},
      {"box scaled per axis", Box(glm::vec3(0.5f)), At({0, 0, 0}, NO_ROTATION, {4, 1, 1}), SphereAt({2.2f, 0, 0}, 0.2f), true},
      {"box scaled then turned", Box(glm::vec3(0.5f)), At({0, 0, 0}, AboutY(90), {4, 1, 1}), SphereAt({2.2f, 0, 0}, 0.2f), false},
      {"box scaled then turned, along z", Box(glm::vec3(0.5f)), At({0, 0, 0}, AboutY(90), {4, 1, 1}), SphereAt({0, 0, 2.2f}, 0.2f), true},
      {"box mirrored", Box(glm::vec3(0.5f), {1, 0, 0}), At({0, 0, 0}, NO_ROTATION, {-1, 1, 1}), SphereAt({-1, 0, 0}, 0.1f), true},
      {"sphere radius by largest scale", Sphere(0.5f), At({0, 0, 0}, NO_ROTATION, {1, -3, 2}), SphereAt({1.6f, 0, 0}, 0.1f), true},
      {"sphere radius by largest scale, beyond", Sphere(0.5f), At({0, 0, 0}, NO_ROTATION, {1, -3, 2}), SphereAt({1.7f, 0, 0}, 0.1f), false},
      {"capsule along x", Capsule(0.5f, 4, CapsuleAxis::X), At({0, 0, 0}), SphereAt({2.4f, 0, 0}, 0.5f), true},
      {"capsule along x, side", Capsule(0.5f, 4, CapsuleAxis::X), At({0, 0, 0}), SphereAt({0, 0, 1.1f}, 0.5f), false},
      // Height 4 * 0.5 = 2, radius 0.5 * max(3, 1) = 1.5: a sphere of radius 1.5 at the centre.
      {"capsule scaled shorter than its caps", Capsule(0.5f, 4, CapsuleAxis::X), At({0, 0, 0}, NO_ROTATION, {0.5f, 3, 1}), SphereAt({1.9f, 0, 0}, 0.4f), true},
      {"capsule scaled shorter than its caps, beyond", Capsule(0.5f, 4, CapsuleAxis::X), At({0, 0, 0}, NO_ROTATION, {0.5f, 3, 1}), SphereAt({2.0f, 0, 0}, 0.4f), false},
      {"capsule height by axis scale", Capsule(0.5f, 2, CapsuleAxis::Z), At({0, 0, 0}, NO_ROTATION, {1, 1, 3}), SphereAt({0, 0, 3.2f}, 0.2f), true},
      {"capsule turned", Capsule(0.5f, 4, CapsuleAxis::Y), At({0, 0, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1))), SphereAt({2.4f, 0, 0}, 0.5f), true},
      {"capsule past a turned box edge", Capsule(0.4f, 10, CapsuleAxis::Z), At({0.0f, 0, 0}), BoxAt({1.1f, 0, 0}, glm::vec3(0.5f), AboutY(45)), true},
      {"capsule short of a turned box edge", Capsule(0.35f, 10, CapsuleAxis::Z), At({0.0f, 0, 0}), BoxAt({1.1f, 0, 0}, glm::vec3(0.5f), AboutY(45)), false},
      {"touching spheres", Sphere(1.0f), At({2, 0, 0}), SphereAt({0, 0, 0}, 1.0f), true},
      {"touching boxes", Box(glm::vec3(1.0f)), At({0, 0, 3}), BoxAt({0, 0, 0}, {1, 1, 2}), true},
      {"boxes just apart", Box(glm::vec3(1.0f)), At({0, 0, 3.001f}), BoxAt({0, 0, 0}, {1, 1, 2}), false},
  };
  for (const PlacedCase& c : cases) {
    // A fresh world per case means the result holds one entry or none, and a hit must be this
    // collider.
    PhysicsWorld world;
    const ColliderId id = world.Add(c.collider, c.pose);
    const std::vector<ColliderHit> hits = RunQuery(world, c.query);
    EXPECT_EQ(hits.size(), c.found ? 1u : 0u) << c.name;
    if (!hits.empty()) {
      EXPECT_EQ(hits[0].collider, id) << c.name;
    }
    // CheckSphere answers yes or no without a hit list, so it has to agree with OverlapSphere on
    // the same input.
    if (c.query.kind == Query::SphereQuery) {
      EXPECT_EQ(world.CheckSphere(c.query.center, c.query.size.x, ALL_LAYERS), c.found) << c.name;
    }
  }
}

TEST(PhysicsWorldTest, MasksAndEnabledFlagSelectColliders) {
  PhysicsWorld world;
  // The hero surrounds the origin and the wall spans x from 0 to 1, so a unit sphere at the origin
  // meets both and the mask alone decides the results.
  const ColliderId hero = world.Add(Sphere(0.5f, 3), At({0, 0, 0}));
  const ColliderId wall = world.Add(Box(glm::vec3(0.5f)), At({0.5f, 0, 0}));
  // Layer 31 is the top of the valid range, so this covers the last bit of the mask as well as a
  // layer changed after Add.
  world.SetLayer(wall, 31);

  EXPECT_THAT(Ids(world.OverlapSphere({0, 0, 0}, 1, LayerBit(3))), testing::ElementsAre(hero));
  EXPECT_THAT(Ids(world.OverlapSphere({0, 0, 0}, 1, LayerBit(31))), testing::ElementsAre(wall));
  EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, 1, LayerBit(2) | LayerBit(4)).empty());
  EXPECT_EQ(world.OverlapBox({0, 0, 0}, glm::vec3(1), NO_ROTATION, ALL_LAYERS).size(), 2u);
  EXPECT_FALSE(world.CheckSphere({0, 0, 0}, 1, NO_LAYERS));

  ASSERT_TRUE(world.SetEnabled(hero, false));
  EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, 1, LayerBit(3)).empty());
  EXPECT_TRUE(world.OverlapBox({0, 0, 0}, glm::vec3(1), NO_ROTATION, LayerBit(3)).empty());
  EXPECT_FALSE(world.CheckSphere({0, 0, 0}, 1, LayerBit(3)));
  // If the hero were still enabled, this ray would meet it at distance 4.5, well within its length
  // of 10.
  EXPECT_FALSE(world.Raycast({-5, 0, 0}, {1, 0, 0}, 10, LayerBit(3)));
  // A disabled collider keeps following its object, and is found where it is when re-enabled.
  world.SetPose(hero, At({10, 0, 0}));
  ASSERT_TRUE(world.SetEnabled(hero, true));
  EXPECT_THAT(Ids(world.OverlapSphere({10, 0, 0}, 0.1f, ALL_LAYERS)), testing::ElementsAre(hero));
}

TEST(PhysicsWorldTest, LayerOutsideRangeIsReportedAndMatchesNothing) {
  // The capture has to exist before Add, because the message is expected from adding the collider.
  LogCapture log;
  PhysicsWorld world;
  world.Add(Sphere(1, 32), At({0, 0, 0}));
  EXPECT_TRUE(log.Contains("Physics: collider layer 32 is outside 0..31; it matches no layer mask"));
  EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, 1, ALL_LAYERS).empty());
}

TEST(PhysicsWorldTest, ResultsAreNearestFirstWithTiesByCentreThenAge) {
  PhysicsWorld world;
  const ColliderId far = world.Add(Sphere(0.5f), At({3, 0, 0}));
  const ColliderId near = world.Add(Sphere(0.5f), At({0, 0, 1}));
  const ColliderId middle = world.Add(Box(glm::vec3(0.5f)), At({0, -2, 0}));
  // Same distance as middle, added later.
  const ColliderId middleTwin = world.Add(Box(glm::vec3(0.5f)), At({2, 0, 0}));

  // Distance runs from the query centre to the nearest surface: near is 1 - 0.5 = 0.5, the two
  // boxes are 2 - 0.5 = 1.5, and far is 3 - 0.5 = 2.5. The boxes also tie on centre distance, so
  // the older one leads. Insertion order alone would put far first.
  std::vector<ColliderHit> hits = world.OverlapSphere({0, 0, 0}, 5, ALL_LAYERS);
  EXPECT_THAT(Ids(hits), testing::ElementsAre(near, middle, middleTwin, far));
  EXPECT_FLOAT_EQ(hits[0].distance, 0.5f);
  EXPECT_FLOAT_EQ(hits[1].distance, 1.5f);
  EXPECT_FLOAT_EQ(hits[3].distance, 2.5f);
  // A box query ranks by the same distance from its centre, so neither its size nor its turn
  // changes the order.
  EXPECT_THAT(Ids(world.OverlapBox({0, 0, 0}, glm::vec3(4), AboutY(30), ALL_LAYERS)),
              testing::ElementsAre(near, middle, middleTwin, far));

  // Around a centre inside several colliders, all at distance 0, the nearest centre comes first.
  PhysicsWorld nested;
  // The centres lie 1, 0.5 and 0.5 from the query centre. Big is the oldest but comes last, which
  // shows that centre distance is compared before age; age only settles small against sameAsSmall.
  const ColliderId big = nested.Add(Sphere(5), At({1, 0, 0}));
  const ColliderId small = nested.Add(Sphere(1), At({0.5f, 0, 0}));
  const ColliderId sameAsSmall = nested.Add(Sphere(2), At({0, 0.5f, 0}));
  EXPECT_THAT(Ids(nested.OverlapSphere({0, 0, 0}, 0.1f, ALL_LAYERS)), testing::ElementsAre(small, sameAsSmall, big));
}

TEST(PhysicsWorldTest, EachColliderIsFoundOnceAndOwnersCollapseToTheirNearest) {
  constexpr std::uint64_t GOBLIN = 7;
  constexpr std::uint64_t TROLL = 9;
  PhysicsWorld world;
  // A floor far larger than the query, found once however much of it the query covers.
  const ColliderId floor = world.Add(Box({50, 0.5f, 50}), At({0, -0.5f, 0}));
  const ColliderId goblinBody = world.Add(Sphere(0.5f, 0, GOBLIN), At({2, 0.5f, 0}));
  const ColliderId goblinHead = world.Add(Sphere(0.3f, 0, GOBLIN), At({1.5f, 1.2f, 0}));
  const ColliderId troll = world.Add(Collider{CapsuleShape{{0, 1, 0}, 0.6f, 2.5f, CapsuleAxis::Y}, 0, true, TROLL},
                                     At({-3, 0, 0}));
  const ColliderId pillar = world.Add(Box({0.5f, 2, 0.5f}), At({0, 2, 3}));

  // The floor's top is at y = 0, exactly the bottom of the query box, so it is found by touching.
  const std::vector<ColliderHit> hits = world.OverlapBox({0, 1, 0}, {4, 1, 4}, AboutY(10), ALL_LAYERS);
  EXPECT_THAT(Ids(hits), testing::UnorderedElementsAre(floor, goblinBody, goblinHead, troll, pillar));

  // Surface distances from (0, 1, 0) are about 1.0 for the floor, 1.21 for the goblin's head, 1.56
  // for its body, 2.4 for the troll and 2.5 for the pillar. FirstPerOwner keeps the first hit of
  // each owner, so its input must already be nearest first. The floor and the pillar both stay,
  // because colliders without an owner are not collapsed together.
  const std::vector<ColliderHit> struck = FirstPerOwner(hits);
  EXPECT_THAT(Ids(struck), testing::ElementsAre(floor, goblinHead, troll, pillar));
  EXPECT_EQ(struck[1].owner, GOBLIN);
  EXPECT_EQ(struck[2].owner, TROLL);
  EXPECT_TRUE(FirstPerOwner({}).empty());
}

TEST(PhysicsWorldTest, RemovedHandlesStopMatchingWhileOthersRemain) {
  PhysicsWorld world;
  const ColliderId a = world.Add(Sphere(0.5f), At({1, 0, 0}));
  const ColliderId b = world.Add(Sphere(0.5f), At({2, 0, 0}));
  const ColliderId c = world.Add(Sphere(0.5f), At({3, 0, 0}));

  // Once removed, a handle makes each later call report failure rather than act on another
  // collider, and a second Remove leaves the size at 2.
  ASSERT_TRUE(world.Remove(b));
  EXPECT_FALSE(world.Remove(b));
  EXPECT_FALSE(world.Contains(b));
  EXPECT_FALSE(world.SetPose(b, At({0, 0, 0})));
  EXPECT_FALSE(world.SetEnabled(b, true));
  EXPECT_FALSE(world.Find(b));
  EXPECT_EQ(world.size(), 2u);
  EXPECT_THAT(Ids(world.OverlapSphere({0, 0, 0}, 5, ALL_LAYERS)), testing::ElementsAre(a, c));

  // The freed slot is reused, but the old handle does not reach the new collider.
  const ColliderId d = world.Add(Sphere(0.5f), At({2, 0, 0}));
  // The index is the same but the handles compare unequal, so an index by itself does not identify
  // a collider; keep and compare the whole ColliderId.
  EXPECT_EQ(d.index, b.index);
  EXPECT_NE(d, b);
  // If the stale handle still reached the slot, d would move to (9, 9, 9) and drop out of the next
  // query.
  EXPECT_FALSE(world.SetPose(b, At({9, 9, 9})));
  EXPECT_THAT(Ids(world.OverlapSphere({0, 0, 0}, 5, ALL_LAYERS)), testing::ElementsAre(a, d, c));

  // Moving the last-added collider still works after the removals reshuffled storage.
  ASSERT_TRUE(world.SetPose(c, At({-1.2f, 0, 0})));
  // The surface of c is now 1.2 - 0.5 = 0.7 from the origin and that of a is 0.5, both within 0.8.
  // The surface of d, at 1.5, is not.
  EXPECT_THAT(Ids(world.OverlapSphere({0, 0, 0}, 0.8f, ALL_LAYERS)), testing::ElementsAre(a, c));
  EXPECT_FALSE(world.Contains(ColliderId{}));
}

TEST(PhysicsWorldTest, ShapeLayerAndPoseCanBeChanged) {
  PhysicsWorld world;
  const ColliderId id = world.Add(Sphere(0.5f), At({0, 0, 0}));
  ASSERT_TRUE(world.SetShape(id, BoxShape{{0, 0, 0}, {3, 0.5f, 0.5f}}));
  // The new box reaches x = 3 and the sphere reaches in to 2.9. The old sphere shape ended at 0.5,
  // so a hit proves that SetShape took effect for queries too.
  EXPECT_TRUE(world.CheckSphere({3.2f, 0, 0}, 0.3f, ALL_LAYERS));
  // The quarter turn swaps the long side from x to z, so the probe that hit before must now miss
  // and its twin on z must hit.
  ASSERT_TRUE(world.SetPose(id, At({0, 0, 0}, AboutY(90))));
  EXPECT_FALSE(world.CheckSphere({3.2f, 0, 0}, 0.3f, ALL_LAYERS));
  EXPECT_TRUE(world.CheckSphere({0, 0, 3.2f}, 0.3f, ALL_LAYERS));
  ASSERT_TRUE(world.SetLayer(id, 5));
  EXPECT_FALSE(world.CheckSphere({0, 0, 3.2f}, 0.3f, LayerBit(0)));
  EXPECT_EQ(world.Find(id)->layer, 5);
}

TEST(PhysicsWorldTest, RaycastFindsTheNearestCollider) {
  PhysicsWorld world;
  const ColliderId wall = world.Add(Box({0.25f, 2, 5}), At({6, 0, 0}));
  const ColliderId goblin = world.Add(Sphere(0.5f, 2, 7), At({4, 0, 0}));
  world.Add(Sphere(0.5f), At({-4, 0, 0}));  // behind the origin
  world.Add(Sphere(0.5f), At({2, 3, 0}));   // beside the ray

  // The direction has length 2 on purpose: distance is measured in world units, so the hit is at 4
  // - 0.5 = 3.5 and not at half of that.
  const std::optional<RayHit> hit = world.Raycast({0, 0, 0}, {2, 0, 0}, 20, ALL_LAYERS);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, goblin);
  EXPECT_EQ(hit->owner, 7u);
  EXPECT_FLOAT_EQ(hit->distance, 3.5f);
  EXPECT_FLOAT_EQ(hit->point.x, 3.5f);

  // The goblin is on layer 2, so this mask lets the ray pass through it to the wall. The two calls
  // after it cover a ray ending 0.1 short of the goblin and a zero direction, which yields no hit.
  EXPECT_EQ(world.Raycast({0, 0, 0}, {1, 0, 0}, 20, LayerBit(0))->collider, wall);
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {1, 0, 0}, 3.4f, ALL_LAYERS));
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, 20, ALL_LAYERS));
  // An origin inside a collider counts as a hit at distance 0.
  const std::optional<RayHit> inside = world.Raycast({4.1f, 0, 0}, {1, 0, 0}, 20, ALL_LAYERS);
  EXPECT_EQ(inside->collider, goblin);
  EXPECT_EQ(inside->distance, 0.0f);

  // Two colliders met at the same distance: the older one.
  PhysicsWorld twins;
  const ColliderId first = twins.Add(Box(glm::vec3(0.5f)), At({3, 0, 0}));
  // The sphere's front is at 3 - 0.5 = 2.5, the same as the box's front face.
  twins.Add(Sphere(0.5f), At({2.5f + 0.5f, 0, 0}));
  EXPECT_EQ(twins.Raycast({0, 0, 0}, {1, 0, 0}, 10, ALL_LAYERS)->collider, first);
}

// The shape follows n, so all three kinds occur evenly, while sizes and layer are drawn. For n =
// 8, 8 % 3 = 2 picks a capsule and 8 / 3 % 3 = 2 its axis. Layers run from 0 to 3, as the integer
// upper end is excluded, and every tenth n gives a disabled collider.
Collider RandomCollider(Random& random, int n) {
  Collider collider;
  switch (n % 3) {
    case 0: collider = Box({random.Range(0.1f, 1.5f), random.Range(0.1f, 1.5f), random.Range(0.1f, 1.5f)}); break;
    case 1: collider = Sphere(random.Range(0.1f, 1.0f)); break;
    default: collider = Capsule(random.Range(0.1f, 0.6f), random.Range(0.5f, 3.0f), CapsuleAxis(n / 3 % 3)); break;
  }
  collider.layer = random.Range(0, 4);
  collider.enabled = n % 10 != 0;
  return collider;
}

ColliderPose RandomPose(Random& random, float spread) {
  const glm::vec3 position(random.Range(-spread, spread), random.Range(0.0f, 2.0f), random.Range(-spread, spread));
  // A zero vector cannot be normalised; the small offset turns a zero draw into +Y.
  const glm::vec3 axis = glm::normalize(random.InsideUnitSphere() + glm::vec3(0, 0.01f, 0));
  const glm::vec3 scale(random.Range(0.5f, 2.0f), random.Range(0.5f, 2.0f), random.Range(0.5f, 2.0f));
  return At(position, glm::angleAxis(random.Range(0.0f, 6.28f), axis), scale);
}

// The broad phase must never hide a collider the exact test would find, nor report one twice:
// compare a busy world, whose colliders move, come and go, against testing every collider's
// placed shape directly.
TEST(PhysicsWorldTest, BroadPhaseAgreesWithTestingEveryCollider) {
  constexpr float SPREAD = 20.0f;
  // The fixed seed makes a failing query number repeatable.
  Random random(21);
  PhysicsWorld world;
  std::vector<ColliderId> ids;
  for (int n = 0; n < 300; ++n) ids.push_back(world.Add(RandomCollider(random, n), RandomPose(random, SPREAD)));
  // Colliders far larger than a grid cell: a floor and a long turned wall.
  ids.push_back(world.Add(Box({40, 0.5f, 40}), At({0, -0.5f, 0})));
  ids.push_back(world.Add(Box({30, 2, 0.25f}), At({0, 1, 5}, AboutY(30))));

  std::vector<ColliderHit> hits;
  for (int q = 0; q < 400; ++q) {
    // Between queries some colliders move (across cells or not) and some are replaced.
    for (int k = 0; k < 5; ++k) {
      // The upper end is excluded, so indices stop at 299 and the floor and wall at 300 and 301
      // stay in place throughout.
      const std::size_t i = std::size_t(random.Range(0, 300));
      ASSERT_TRUE(world.SetPose(ids[i], RandomPose(random, SPREAD)));
    }
    const std::size_t replaced = std::size_t(random.Range(0, 300));
    ASSERT_TRUE(world.Remove(ids[replaced]));
    // The new handle takes the old one's place in ids; keeping the removed handle would make the
    // Find calls below fail.
    ids[replaced] = world.Add(RandomCollider(random, q), RandomPose(random, SPREAD));

    const glm::vec3 center(random.Range(-SPREAD, SPREAD), random.Range(0.0f, 2.0f), random.Range(-SPREAD, SPREAD));
    // The two drawn layers may be equal, leaving a mask of a single layer.
    const LayerMask mask = q % 4 == 0 ? ALL_LAYERS : LayerBit(random.Range(0, 4)) | LayerBit(random.Range(0, 4));
    const bool boxQuery = q % 2 == 0;
    const float reach = q % 5 == 0 ? 9.0f : 2.0f;
    const WorldBox box = MakeWorldBox(center, glm::vec3(random.Range(0.2f, reach), 0.5f, random.Range(0.2f, reach)),
                                      AboutY(random.Range(0.0f, 360.0f)));
    const WorldSphere sphere{center, random.Range(0.2f, reach)};
    if (boxQuery) {
      // The same vector is passed for every query, so hits left over from the previous one would
      // fail the comparison below.
      world.OverlapBox(center, box.halfExtents, glm::quat_cast(box.axes), mask, hits);
    } else {
      world.OverlapSphere(center, sphere.radius, mask, hits);
    }
    // The expected set comes from testing each enabled collider on a matching layer directly,
    // without the broad phase. It is in ids order, hence the unordered comparison.
    std::vector<ColliderId> expected;
    for (const ColliderId id : ids) {
      const Collider collider = *world.Find(id);
      if (!collider.enabled || (LayerBit(collider.layer) & mask) == 0) continue;
      const WorldShape shape = *world.WorldShapeOf(id);
      if (boxQuery ? Overlaps(shape, box) : Overlaps(shape, sphere)) expected.push_back(id);
    }
    ASSERT_THAT(Ids(hits), testing::UnorderedElementsAreArray(expected)) << "query " << q;
    ASSERT_TRUE(std::is_sorted(hits.begin(), hits.end(),
                               [](const ColliderHit& a, const ColliderHit& b) { return a.distance < b.distance; }));
    if (!boxQuery) {
      ASSERT_EQ(world.CheckSphere(center, sphere.radius, mask), !expected.empty()) << "query " << q;
    }

    // The ray's nearest hit, against every collider's own ray test.
    const glm::vec3 direction = glm::normalize(glm::vec3(random.Range(-1.0f, 1.0f), random.Range(-0.2f, 0.2f), random.Range(-1.0f, 1.0f)) + glm::vec3(0.01f, 0, 0));
    // Every seventh ray is vastly longer than the populated area, so the cost and the result of
    // Raycast must not depend on a modest length.
    const float length = q % 7 == 0 ? 1e9f : 15.0f;
    std::optional<float> nearest;
    for (const ColliderId id : ids) {
      const Collider collider = *world.Find(id);
      if (!collider.enabled || (LayerBit(collider.layer) & mask) == 0) continue;
      const std::optional<float> distance = RayDistance(center, direction, length, *world.WorldShapeOf(id));
      if (distance && (!nearest || *distance < *nearest)) nearest = distance;
    }
    // Only distances are compared, as two colliders may be met at nearly the same point.
    const std::optional<RayHit> hit = world.Raycast(center, direction, length, mask);
    ASSERT_EQ(hit.has_value(), nearest.has_value()) << "query " << q;
    if (hit) {
      ASSERT_NEAR(hit->distance, *nearest, 1e-4f) << "query " << q;
    }
  }
}

}  // namespace
}  // namespace lf
