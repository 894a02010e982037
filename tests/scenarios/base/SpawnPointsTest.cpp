/*
 * Checks the choice of spawn points by distance from obstacles, the removal of points too near a
 * position, and the completion callbacks of scenario stages. The random choice is tested by
 * drawing many times and comparing the set of outcomes, since a single draw proves little.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/random/Random.h"
#include "scenarios/base/RoomScenarioStage.h"
#include "scenarios/base/SpawnPoints.h"

namespace lf {
namespace {

// Points are taken by value because the search sorts the list it is given. The generator is
// created once with a fixed seed, so runs repeat, and 400 draws over at most six points leave
// practically no chance of missing one.
std::set<float> PickedXs(std::vector<glm::vec3> points, const std::vector<glm::vec3>& obstacles, float range) {
  Random random(3);
  std::set<float> xs;
  for (int i = 0; i < 400; ++i) {
    const auto point = FindOptimalSpawnPoint(points, obstacles, range, random);
    EXPECT_TRUE(point.has_value());
    if (point) xs.insert(point->x);
  }
  return xs;
}

TEST(FindOptimalSpawnPoint, PicksAmongThePointsFarEnoughPlusTheBestNearOne) {
  const std::vector<glm::vec3> line = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}};
  struct Case {
    const char* name;
    std::vector<glm::vec3> obstacles;
    float range;
    std::set<float> expected;
  };
  // With the obstacle at x = 0 and range 3.5, points 4 and 5 are far enough, and 3 joins them as
  // the farthest of the rest. With range 50 none qualifies, so 5 is the sole result.
  const Case cases[] = {
      {"no obstacles: every point, uniformly", {}, 100.0f, {0, 1, 2, 3, 4, 5}},
      {"far enough from the obstacle, and the best of the rest", {{0, 0, 0}}, 3.5f, {4, 5, 3}},
      {"all too near: the least crowded point still serves", {{0, 0, 0}}, 50.0f, {5}},
      {"range 0: every point is far enough", {{2, 0, 0}}, 0.0f, {0, 1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PickedXs(line, c.obstacles, c.range), c.expected) << c.name;
  }
}

TEST(FindOptimalSpawnPoint, SortsThePointsInPlaceAndFailsOnlyWithoutPoints) {
  Random random(1);
  std::vector<glm::vec3> points = {{1, 0, 0}, {9, 0, 0}, {4, 0, 0}};
  ASSERT_TRUE(FindOptimalSpawnPoint(points, {{0, 0, 0}}, 1.0f, random));
  EXPECT_EQ(points, (std::vector<glm::vec3>{{9, 0, 0}, {4, 0, 0}, {1, 0, 0}})) << "largest distance first";
  std::vector<glm::vec3> none;
  EXPECT_FALSE(FindOptimalSpawnPoint(none, {{0, 0, 0}}, 1.0f, random));
}

TEST(RemoveOverlayPoints, RemovesThePointsStrictlyNearerThanTheRange) {
  std::vector<glm::vec3> points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  RemoveOverlayPoints(points, {0, 0, 0}, 2.0f);
  EXPECT_EQ(points, (std::vector<glm::vec3>{{2, 0, 0}, {3, 0, 0}})) << "a point exactly at the range stays";
}

TEST(RoomScenarioStage, ElementsRunTheirCallbackOnceAfterTheLastAndAtOnceWhenEmpty) {
  int elementsDone = 0;
  RoomScenarioStage::Elements empty;
  empty.Trigger([&] { ++elementsDone; });
  EXPECT_EQ(elementsDone, 1) << "an empty list calls back at once";

  int packsDone = 0;
  RoomScenarioStage::ElementsPack pack;
  // Each empty pack completes at once, so a callback per pack would count 3 here instead of 1.
  pack.packs = {RoomScenarioStage::Elements{}, RoomScenarioStage::Elements{}, RoomScenarioStage::Elements{}};
  pack.Trigger([&] { ++packsDone; });
  EXPECT_EQ(packsDone, 1) << "once, after the last of three packs";
  RoomScenarioStage::ElementsPack none;
  none.Trigger([&] { ++packsDone; });
  EXPECT_EQ(packsDone, 2);
}

}  // namespace
}  // namespace lf
