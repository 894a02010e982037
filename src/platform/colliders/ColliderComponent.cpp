/*
 * Ties collider components to the runtime's PhysicsScene. Enabling a collider registers it, and
 * disabling or destroying it takes it out again. The scene fills in scene_ and id_, so an empty
 * id_ means the collision world does not hold this collider. Configure fills the fields that
 * shape() is built from.
 */
#include "platform/colliders/ColliderComponent.h"

#include "platform/colliders/PhysicsScene.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"

namespace lf {

Node* ColliderComponent::owner() const {
  // The handle is weak, so an owner node that has been destroyed falls back to the collider's own
  // node.
  if (Node* node = owner_.Get()) return node;
  return &node();
}

void ColliderComponent::SetOwner(Node* node) { owner_ = node; }

void ColliderComponent::ShapeChanged() {
  // Without an id_ nothing is sent and nothing is lost, since Register reads shape() afresh.
  if (PhysicsScene* scene = scene_.Get(); scene && id_) {
    // Recording the shape sent keeps the next SyncTransforms from sending it again.
    syncedShape_ = shape();
    scene->world_.SetShape(*id_, syncedShape_);
  }
}

void ColliderComponent::Configure(const ComponentConfig& config) {
  config.NodeReference("owner", [this](Node* node) { owner_ = node; });
}

void ColliderComponent::OnEnable() {
  if (PhysicsScene* scene = runtime().Service<PhysicsScene>()) scene->Register(*this);
}

void ColliderComponent::OnDisable() {
  if (PhysicsScene* scene = scene_.Get()) scene->Unregister(*this);
}

// Harmless after an earlier disable, because Unregister returns at once when id_ is empty.
void ColliderComponent::OnDestroy() { OnDisable(); }

void BoxCollider::Configure(const ComponentConfig& config) {
  ColliderComponent::Configure(config);
  center = config.fields().Vector3("center", center);
  size = config.fields().Vector3("size", size);
}

void SphereCollider::Configure(const ComponentConfig& config) {
  ColliderComponent::Configure(config);
  center = config.fields().Vector3("center", center);
  radius = config.fields().Float("radius", radius);
}

void CapsuleCollider::Configure(const ComponentConfig& config) {
  ColliderComponent::Configure(config);
  center = config.fields().Vector3("center", center);
  radius = config.fields().Float("radius", radius);
  height = config.fields().Float("height", height);
  std::string axis = config.fields().String("direction", "y");
  if (axis == "x") {
    direction = CapsuleAxis::X;
  } else if (axis == "y") {
    direction = CapsuleAxis::Y;
  } else if (axis == "z") {
    direction = CapsuleAxis::Z;
  } else {
    // No branch has assigned direction here, so an unknown word leaves it as it was.
    config.fields().FieldError("direction", "expected \"x\", \"y\" or \"z\"");
  }
}

void RegisterColliderComponents(ComponentRegistry& registry) {
  registry.Register<BoxCollider>("BoxCollider");
  registry.Register<SphereCollider>("SphereCollider");
  registry.Register<CapsuleCollider>("CapsuleCollider");
}

}  // namespace lf
