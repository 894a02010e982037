// Colliders on scene nodes: box, sphere and capsule components that mirror their node's world
// placement, layer and active state into the scene's PhysicsScene.
#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

#include "platform/physics/ColliderId.h"
#include "platform/physics/ColliderShape.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class ComponentRegistry;
class Node;
class PhysicsScene;

// "BoxCollider", "SphereCollider", "CapsuleCollider".
void RegisterColliderComponents(ComponentRegistry& registry);

class ColliderComponent : public Component {
 public:
  // The node the collider belongs to for "once per object" queries: the node given by the
  // template's "owner" path, else the collider's own node.
  Node* owner() const;
  void SetOwner(Node* node);

  virtual ColliderShape shape() const = 0;
  // Applies changed shape fields at once (otherwise they apply at the next sync).
  void ShapeChanged();

  void Configure(const ComponentConfig& config) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsScene;
  Weak<Node> owner_;
  Weak<PhysicsScene> scene_;
  std::optional<ColliderId> id_;
  // What the collision world was last given, so a sync sends only what changed.
  std::uint64_t syncedVersion_ = 0;  // the node's worldVersion()
  ColliderShape syncedShape_;
  int syncedLayer_ = 0;
};

class BoxCollider : public ColliderComponent {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};

  ColliderShape shape() const override { return BoxShape{center, size * 0.5f}; }
  void Configure(const ComponentConfig& config) override;
};

class SphereCollider : public ColliderComponent {
 public:
  glm::vec3 center{0.0f};
  float radius = 0.5f;

  ColliderShape shape() const override { return SphereShape{center, radius}; }
  void Configure(const ComponentConfig& config) override;
};

class CapsuleCollider : public ColliderComponent {
 public:
  glm::vec3 center{0.0f};
  float radius = 0.5f;
  float height = 2.0f;  // the full length, caps included
  CapsuleAxis direction = CapsuleAxis::Y;

  ColliderShape shape() const override { return CapsuleShape{center, radius, height, direction}; }
  void Configure(const ComponentConfig& config) override;
};

}  // namespace lf
