/*
 * Keeps a collision world in step with the registered collider components and turns its hits back
 * into those components. byIndex_ links the two sides: Register stores each component under the
 * index of the id the world returned, and queries look hits up there. SyncTransforms runs from the
 * runtime's two events and compares each collider with the values last sent. Queries do not sync
 * first, so a node moved since then is still found at its old place.
 */
#include "platform/colliders/PhysicsScene.h"

#include <glm/geometric.hpp>

#include "platform/colliders/ColliderComponent.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"

namespace lf {
namespace {

// The address is only a number that tells owners apart. It is never turned back into a pointer
// here, as results take the owner from the component.
std::uint64_t OwnerValue(const Node* owner) { return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(owner)); }

ColliderPose PoseOf(const Node& node) {
  glm::mat4 world = node.localToWorld();
  // Each of the first three columns is a local axis in world space, so its length is the scale
  // along that axis: a column of (0, 3, 0) gives 3. Lengths are never negative, so mirroring does
  // not show in the scale.
  glm::vec3 scale(glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])), glm::length(glm::vec3(world[2])));
  return {node.position(), node.rotation(), scale};
}

}  // namespace

PhysicsScene::PhysicsScene(Runtime& runtime) : runtime_(&runtime) {
  runtime.SetService<PhysicsScene>(this);
  // The handlers capture this, so the subscriptions are members and end with the scene.
  beforeStep_ = runtime.onBeforeFixedStep.Subscribe([this](Runtime&) { SyncTransforms(); });
  beforeUpdate_ = runtime.onBeforeUpdate.Subscribe([this](Runtime&) { SyncTransforms(); });
}

PhysicsScene::~PhysicsScene() {
  // Colliders may outlive the scene. Without an id_, their later ShapeChanged or OnDisable calls
  // do nothing.
  for (Weak<ColliderComponent>& handle : byIndex_) {
    if (ColliderComponent* collider = handle.Get()) collider->id_.reset();
  }
  // The service is cleared only while it still names this scene, so one installed later stays in
  // place.
  if (Runtime* runtime = runtime_.Get(); runtime && runtime->Service<PhysicsScene>() == this) runtime->SetService<PhysicsScene>(nullptr);
}

void PhysicsScene::Register(ColliderComponent& collider) {
  Node& node = collider.node();
  Collider description{collider.shape(), node.layer(), true, OwnerValue(collider.owner())};
  // Together with the shape and layer below, this records what Add was given, so the first sync
  // sends only later changes.
  collider.syncedVersion_ = node.worldVersion();
  ColliderId id = world_.Add(description, PoseOf(node));
  collider.id_ = id;
  collider.syncedShape_ = description.shape;
  collider.syncedLayer_ = description.layer;
  collider.scene_ = this;
  // The table grows to reach the index: with 3 slots and index 5 it becomes 6, and the slots
  // between hold empty handles that the loops skip.
  if (byIndex_.size() <= id.index) byIndex_.resize(id.index + 1);
  byIndex_[id.index] = &collider;
}

void PhysicsScene::Unregister(ColliderComponent& collider) {
  if (!collider.id_) return;
  world_.Remove(*collider.id_);
  // The slot is emptied rather than erased, because erasing would shift the other colliders away
  // from their indices.
  if (collider.id_->index < byIndex_.size()) byIndex_[collider.id_->index].Reset();
  collider.id_.reset();
}

void PhysicsScene::SyncTransforms() {
  placementsSent_ = 0;
  for (Weak<ColliderComponent>& handle : byIndex_) {
    ColliderComponent* collider = handle.Get();
    if (!collider || !collider->id_) continue;
    const Node& node = collider->node();
    // Shape fields may have been changed directly since the last sync.
    if (ColliderShape shape = collider->shape(); !(shape == collider->syncedShape_)) {
      world_.SetShape(*collider->id_, shape);
      collider->syncedShape_ = shape;
    }
    if (const std::uint64_t version = node.worldVersion(); version != collider->syncedVersion_) {
      world_.SetPose(*collider->id_, PoseOf(node));
      collider->syncedVersion_ = version;
      ++placementsSent_;
    }
    if (node.layer() != collider->syncedLayer_) {
      world_.SetLayer(*collider->id_, node.layer());
      collider->syncedLayer_ = node.layer();
    }
  }
}

std::vector<SceneHit> PhysicsScene::Resolve(const std::vector<ColliderHit>& hits, bool oncePerOwner) const {
  std::vector<SceneHit> resolved;
  const std::vector<ColliderHit>& chosen = hits;
  std::vector<ColliderHit> collapsed;
  if (oncePerOwner) collapsed = FirstPerOwner(hits);
  // Both operands are existing vectors, so the choice binds to one of them without a copy.
  for (const ColliderHit& hit : oncePerOwner ? collapsed : chosen) {
    if (hit.collider.index >= byIndex_.size()) continue;
    ColliderComponent* collider = byIndex_[hit.collider.index].Get();
    // A component can be on its way out while the world still holds its shape, and such hits are
    // dropped.
    if (!collider || collider->destroying()) continue;
    resolved.push_back({collider, collider->owner(), hit.distance, {}});
  }
  return resolved;
}

std::vector<SceneHit> PhysicsScene::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                               const glm::quat& rotation, LayerMask mask, bool oncePerOwner) const {
  return Resolve(world_.OverlapBox(center, halfExtents, rotation, mask), oncePerOwner);
}

std::vector<SceneHit> PhysicsScene::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                                  bool oncePerOwner) const {
  return Resolve(world_.OverlapSphere(center, radius, mask), oncePerOwner);
}

bool PhysicsScene::CheckSphere(const glm::vec3& center, float radius, LayerMask mask) const {
  return world_.CheckSphere(center, radius, mask);
}

std::optional<SceneHit> PhysicsScene::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                              LayerMask mask) const {
  auto hit = world_.Raycast(origin, direction, maxDistance, mask);
  if (!hit || hit->collider.index >= byIndex_.size()) return std::nullopt;
  ColliderComponent* collider = byIndex_[hit->collider.index].Get();
  if (!collider) return std::nullopt;
  return SceneHit{collider, collider->owner(), hit->distance, hit->point};
}

}  // namespace lf
