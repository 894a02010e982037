/*
 * Exercises AObject through a small component placed on nodes of a real scene. Markers are made at
 * given positions, then sorted by distance, switched on and off, or turned. The counters in Marker
 * reveal whether a call reached the node, which the active state alone could not show.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/object/AObject.h"
#include "platform/scene/RuntimeTestFixture.h"

namespace lf {
namespace {

class Marker : public AObject {
 public:
  int enables = 0;
  int disables = 0;

 protected:
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

class AObjectTest : public ::testing::Test, public test::RuntimeFixture {
 protected:
  Marker* Make(const glm::vec3& position) {
    Marker* marker = runtime().scene().CreateNode("m")->AddComponent<Marker>();
    marker->SetPosition(position);
    return marker;
  }
};

TEST_F(AObjectTest, DistanceComparerOrdersNearestOrFarthestFirst) {
  Marker* far = Make({5, 0, 0});
  Marker* near = Make({1, 0, 0});
  Marker* mid = Make({0, 0, -3});
  std::vector<Marker*> list{far, near, mid};
  // Without a given point, distances count from the origin: near is 1 away, mid 3 and far 5.
  AObject::DistanceComparer<Marker> ascending;
  std::sort(list.begin(), list.end(), ascending);
  EXPECT_EQ(list, (std::vector<Marker*>{near, mid, far}));

  // Seen from {1, 0, 0}, far is 4 away, mid about 3.16 and near 0.
  AObject::DistanceComparer<Marker> descending({1, 0, 0});
  descending.order = AObject::OrderType::Descending;
  std::sort(list.begin(), list.end(), descending);
  EXPECT_EQ(list, (std::vector<Marker*>{far, mid, near}));

  Marker* twin = Make({-1, 0, 0});
  EXPECT_EQ(ascending.Compare(*near, *twin), 0);
  EXPECT_EQ(ascending.Compare(*near, *far), -1);
  EXPECT_EQ(ascending.Compare(*far, *near), 1);
  // Descending order flips the sign, so the farther marker compares as the smaller one.
  EXPECT_EQ(descending.Compare(*far, *near), -1);
}

TEST_F(AObjectTest, SettingActiveToItsValueDoesNotTouchTheNode) {
  Marker* marker = Make({0, 0, 0});
  // Adding the component to an active node has already enabled it once.
  EXPECT_EQ(marker->enables, 1);
  marker->SetActive(true);
  EXPECT_EQ(marker->enables, 1);
  marker->SetActive(false);
  marker->SetActive(false);
  EXPECT_EQ(marker->disables, 1);
  EXPECT_FALSE(marker->active());
}

TEST_F(AObjectTest, AxesCanBeSetAndRead) {
  Marker* marker = Make({0, 0, 0});
  marker->SetForward({1, 0, 0});
  EXPECT_NEAR(glm::length(marker->forward() - glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(marker->normal() - glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
  marker->SetNormal({0, 0, 1});
  EXPECT_NEAR(glm::length(marker->normal() - glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
  // The normal points along z here, and a quarter turn about the world's y axis carries it to x. A
  // turn about the normal itself would leave it unchanged.
  marker->Rotate({0, 90, 0}, Space::World);
  EXPECT_NEAR(glm::length(marker->normal() - glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
  // LookAt takes a point, so the forward axis is the unit direction from the marker to it.
  marker->LookAt({0, 0, -4});
  EXPECT_NEAR(glm::length(marker->forward() - glm::vec3(0, 0, -1)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace lf
