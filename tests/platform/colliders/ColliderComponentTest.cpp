#include <gtest/gtest.h>

#include "platform/colliders/ColliderComponent.h"
#include "platform/colliders/PhysicsScene.h"
#include "platform/scene/RuntimeTestFixture.h"

namespace lf {
namespace {

class ColliderComponentTest : public ::testing::Test, public test::RuntimeFixture {
 protected:
  ColliderComponentTest() {
    RegisterColliderComponents(registry_);
    physics_ = std::make_unique<PhysicsScene>(runtime());
  }
  std::unique_ptr<PhysicsScene> physics_;
};

TEST_F(ColliderComponentTest, CollidersFollowTheirNodesFromTheNextSync) {
  Node* unit = runtime().scene().CreateNode("unit");
  unit->SetLayer(3);
  auto* sphere = unit->AddComponent<SphereCollider>();
  EXPECT_EQ(physics_->OverlapSphere({0, 0, 0}, 0.1f, LayerBit(3)).size(), 1u);
  EXPECT_TRUE(physics_->OverlapSphere({0, 0, 0}, 0.1f, LayerBit(2)).empty());

  unit->SetPosition({10, 0, 0});
  EXPECT_EQ(physics_->OverlapSphere({10, 0, 0}, 0.1f, ALL_LAYERS).size(), 0u);  // not synced yet
  runtime().Frame(0.02f);
  auto hits = physics_->OverlapSphere({10, 0, 0}, 0.1f, ALL_LAYERS);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].collider, sphere);
  EXPECT_EQ(hits[0].owner, unit);
}

TEST_F(ColliderComponentTest, InactiveAndDestroyedCollidersAreNotFound) {
  Node* wall = runtime().scene().CreateNode("wall");
  wall->AddComponent<BoxCollider>()->size = {4, 2, 0.5f};
  EXPECT_TRUE(physics_->CheckSphere({0, 0, 0}, 0.1f, ALL_LAYERS));
  wall->SetActive(false);
  EXPECT_FALSE(physics_->CheckSphere({0, 0, 0}, 0.1f, ALL_LAYERS));
  wall->SetActive(true);
  EXPECT_TRUE(physics_->CheckSphere({0, 0, 0}, 0.1f, ALL_LAYERS));
  wall->Destroy();
  runtime().EndOfFrame();
  EXPECT_FALSE(physics_->CheckSphere({0, 0, 0}, 0.1f, ALL_LAYERS));
}

TEST_F(ColliderComponentTest, AnObjectWithSeveralCollidersCanBeStruckOnce) {
  WriteContent("templates/Golem.json", R"({"children": [
      {"name": "Body", "components": [{"type": "CapsuleCollider", "radius": 0.5, "height": 2, "owner": ""}]},
      {"name": "Head", "position": {"x": 0, "y": 1.2, "z": 0},
       "components": [{"type": "SphereCollider", "radius": 0.4, "owner": ""}]}]})");
  Node* golem = runtime().Instantiate("Golem", {0, 0, 0});
  ASSERT_NE(golem, nullptr);
  runtime().Frame(0.02f);
  EXPECT_EQ(physics_->OverlapSphere({0, 1, 0}, 1.0f, ALL_LAYERS).size(), 2u);
  auto once = physics_->OverlapSphere({0, 1, 0}, 1.0f, ALL_LAYERS, true);
  ASSERT_EQ(once.size(), 1u);
  EXPECT_EQ(once[0].owner, golem);
}

TEST_F(ColliderComponentTest, WorldScaleReachesTheShape) {
  Node* parent = runtime().scene().CreateNode("parent");
  parent->SetLocalScale({3, 3, 3});
  Node* child = runtime().scene().CreateNode("child", parent);
  child->AddComponent<SphereCollider>()->radius = 1.0f;
  runtime().Frame(0.02f);
  EXPECT_TRUE(physics_->CheckSphere({2.9f, 0, 0}, 0.01f, ALL_LAYERS));
  EXPECT_FALSE(physics_->CheckSphere({3.1f, 0, 0}, 0.01f, ALL_LAYERS));
  auto ray = physics_->Raycast({-10, 0, 0}, {1, 0, 0}, 20.0f, ALL_LAYERS);
  ASSERT_TRUE(ray);
  EXPECT_NEAR(ray->point.x, -3.0f, 1e-4f);
}

}  // namespace
}  // namespace lf
