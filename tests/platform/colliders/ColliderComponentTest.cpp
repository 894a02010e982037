/*
 * Checks that collider components put their shapes into the physics scene and keep them in step
 * with their scene nodes. The fixture builds a PhysicsScene on the test runtime; the tests change
 * nodes or colliders and then look for them with overlap, check and ray queries. A moved node
 * reaches the queries at the next sync, which runs within runtime().Frame or through
 * SyncTransforms, whereas switching a node on or off and calling ShapeChanged show at once.
 * placementsSent tells how many placements the latest sync passed on, which proves that unmoved
 * colliders are skipped.
 */
#include <gtest/gtest.h>

#include "platform/colliders/ColliderComponent.h"
#include "platform/colliders/PhysicsScene.h"
#include "platform/scene/RuntimeTestFixture.h"

namespace lf {
namespace {

class ColliderComponentTest : public ::testing::Test, public test::RuntimeFixture {
 protected:
  ColliderComponentTest() {
    // Registered before a test instantiates a template, because templates name the collider
    // components by type.
    RegisterColliderComponents(registry_);
    physics_ = std::make_unique<PhysicsScene>(runtime());
  }
  // As a member of the derived class it is destroyed before the RuntimeFixture base, so the
  // physics scene goes before the runtime it was built on.
  std::unique_ptr<PhysicsScene> physics_;
};

TEST_F(ColliderComponentTest, CollidersFollowTheirNodesFromTheNextSync) {
  Node* unit = runtime().scene().CreateNode("unit");
  unit->SetLayer(3);
  auto* sphere = unit->AddComponent<SphereCollider>();
  // A collider can be found as soon as it is added, without a sync, and only through a mask that
  // includes its node's layer.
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
  // No frame runs between SetActive and the query, so the change cannot be waiting for a sync.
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
  // The query sphere spans y from 0 to 2 and so touches both the body and the head, whose centre
  // is at 1.2.
  EXPECT_EQ(physics_->OverlapSphere({0, 1, 0}, 1.0f, ALL_LAYERS).size(), 2u);
  // The last argument reduces the hits to one per owner. Both colliders belong to the root of the
  // instance, so a single hit remains.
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
  // The radius of 1 under a parent scaled by 3 reaches 3 units: 2.9 is inside and 3.1 outside. The
  // ray from x = -10 therefore enters at -3.
  EXPECT_TRUE(physics_->CheckSphere({2.9f, 0, 0}, 0.01f, ALL_LAYERS));
  EXPECT_FALSE(physics_->CheckSphere({3.1f, 0, 0}, 0.01f, ALL_LAYERS));
  auto ray = physics_->Raycast({-10, 0, 0}, {1, 0, 0}, 20.0f, ALL_LAYERS);
  ASSERT_TRUE(ray);
  EXPECT_NEAR(ray->point.x, -3.0f, 1e-4f);
}

// A sync sends only the placements that changed; a change anywhere up the parent chain counts.
TEST_F(ColliderComponentTest, OnlyCollidersWhoseWorldPlacementChangedAreResent) {
  struct Case {
    const char* change;
    // A plain function pointer; the lambdas below convert to it because they capture nothing.
    void (*apply)(Node& root, Node& arm);
    glm::vec3 handAt;  // where the hand's collider is found afterwards
  };
  // The hand starts at (1, 0, 1). Moving the root by 5 along x puts it at (6, 0, 1), scaling by 2
  // at (2, 0, 2), and a turn of 90 degrees about y takes (x, z) to (z, -x), so (1, 0, -1).
  const Case cases[] = {
      {"root moved",
       [](Node& root, Node&) {
         root.SetPosition({5, 0, 0});
       },
       {6, 0, 1}},
      {"root moved locally",
       [](Node& root, Node&) {
         root.SetLocalPosition({0, 0, 5});
       },
       {1, 0, 6}},
      {"root turned",
       [](Node& root, Node&) { root.SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))); },
       {1, 0, -1}},
      {"root scaled",
       [](Node& root, Node&) {
         root.SetLocalScale({2, 2, 2});
       },
       {2, 0, 2}},
      {"arm turned locally",
       [](Node&, Node& arm) {
         arm.Rotate({0, 90, 0});
       },
       {1, 0, -1}},
      {"arm taken off the root",
       [](Node& root, Node& arm) {
         root.SetPosition({5, 0, 0});
         // With false the arm keeps its local placement, so the hand ends where it was at the last
         // sync. One placement is still expected: the changed version decides, not a comparison of
         // positions.
         arm.SetParent(nullptr, false);
       },
       {1, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Scene& scene = runtime().scene();
    Node* root = scene.CreateNode("root");
    Node* arm = scene.CreateNode("arm", root);
    Node* hand = scene.CreateNode("hand", arm);
    hand->SetLocalPosition({1, 0, 1});
    hand->AddComponent<SphereCollider>()->radius = 0.25f;
    // A second collider that no case touches, far enough away to stay out of the overlap query.
    Node* wall = scene.CreateNode("wall");
    wall->SetPosition({0, 0, -20});
    wall->AddComponent<BoxCollider>();

    physics_->SyncTransforms();
    // The first sync takes up whatever the setup left pending; only the second one has to find
    // nothing to send.
    physics_->SyncTransforms();
    EXPECT_EQ(physics_->placementsSent(), 0u);  // nothing moved since the colliders were added
    const std::uint64_t before = hand->worldVersion();
    c.apply(*root, *arm);
    EXPECT_NE(hand->worldVersion(), before);
    physics_->SyncTransforms();
    EXPECT_EQ(physics_->placementsSent(), 1u);  // the hand; the wall stayed
    auto hits = physics_->OverlapSphere(c.handAt, 0.1f, ALL_LAYERS);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].owner, hand);
    physics_->SyncTransforms();
    EXPECT_EQ(physics_->placementsSent(), 0u);

    root->Destroy();
    // The arm needs its own Destroy because the last case takes it off the root. Everything must
    // be gone before the next case, whose query expects exactly one hit.
    arm->Destroy();
    wall->Destroy();
    runtime().EndOfFrame();
  }
}

TEST_F(ColliderComponentTest, ShapeAndLayerChangesReachTheWorldWithoutAMove) {
  Node* unit = runtime().scene().CreateNode("unit");
  unit->SetLayer(2);
  auto* sphere = unit->AddComponent<SphereCollider>();
  runtime().Frame(0.02f);
  EXPECT_FALSE(physics_->CheckSphere({1.5f, 0, 0}, 0.01f, ALL_LAYERS));

  sphere->radius = 2.0f;  // a field written directly, without ShapeChanged
  unit->SetLayer(5);
  physics_->SyncTransforms();
  // The new radius and layer are picked up by the sync although no placement is sent, so the count
  // covers moves only.
  EXPECT_EQ(physics_->placementsSent(), 0u);
  EXPECT_TRUE(physics_->CheckSphere({1.5f, 0, 0}, 0.01f, LayerBit(5)));
  EXPECT_FALSE(physics_->CheckSphere({1.5f, 0, 0}, 0.01f, LayerBit(2)));

  sphere->radius = 0.5f;
  sphere->ShapeChanged();
  // ShapeChanged applies the smaller radius at once; no sync runs before this query.
  EXPECT_FALSE(physics_->CheckSphere({1.5f, 0, 0}, 0.01f, ALL_LAYERS));
}

// A collider that was off (inactive node) while its node moved comes back at the node's new place.
TEST_F(ColliderComponentTest, AColliderEnabledAgainTakesItsNodesCurrentPlacement) {
  Node* door = runtime().scene().CreateNode("door");
  door->AddComponent<BoxCollider>();
  runtime().Frame(0.02f);
  door->SetActive(false);
  door->SetPosition({8, 0, 0});
  runtime().Frame(0.02f);
  door->SetActive(true);
  EXPECT_TRUE(physics_->CheckSphere({8, 0, 0}, 0.1f, ALL_LAYERS));
  EXPECT_FALSE(physics_->CheckSphere({0, 0, 0}, 0.1f, ALL_LAYERS));
  physics_->SyncTransforms();
  // Switching the node on already took over its new place, so nothing is left for the sync.
  EXPECT_EQ(physics_->placementsSent(), 0u);
}

TEST(NodeWorldVersion, StaysWhileNothingChangesAndMovesOnWithAnyAncestor) {
  test::RuntimeFixture fixture;
  Scene& scene = fixture.runtime().scene();
  Node* a = scene.CreateNode("a");
  Node* b = scene.CreateNode("b", a);
  Node* c = scene.CreateNode("c");
  const std::uint64_t start = b->worldVersion();
  EXPECT_EQ(b->worldVersion(), start);
  (void)a->position();
  (void)b->localToWorld();
  EXPECT_EQ(b->worldVersion(), start);  // reads change nothing
  c->SetPosition({1, 2, 3});
  EXPECT_EQ(b->worldVersion(), start);  // an unrelated node
  a->SetLocalPosition({0, 1, 0});
  const std::uint64_t moved = b->worldVersion();
  EXPECT_GT(moved, start);
  // Re-parenting under a node changed long ago still gives a new value.
  b->SetParent(c);
  // c was last changed before a, so simply taking over the new parent's older value would not be
  // enough: the version has to grow past every value b has shown.
  EXPECT_GT(b->worldVersion(), moved);
}

}  // namespace
}  // namespace lf
