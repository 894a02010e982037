// The collision world of a runtime, fed by the collider components of its scenes. It brings the
// colliders' placements up to date before each physics step and each frame's Update (so queries
// see the placements of the last sync, as in a physics engine), and answers queries with the
// components found.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/events/Event.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Weak.h"

namespace lf {

class ColliderComponent;
class Node;
class Runtime;

struct SceneHit {
  ColliderComponent* collider = nullptr;
  Node* owner = nullptr;
  float distance = 0.0f;
  glm::vec3 point{0.0f};  // for ray casts
};

class PhysicsScene : public Trackable {
 public:
  // Installs itself as the runtime's PhysicsScene service and syncs with its loop.
  explicit PhysicsScene(Runtime& runtime);
  ~PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  // Every collider takes its current shape and its node's world placement and layer. Only what
  // changed since the last sync is sent: a placement when the node's worldVersion() moved on (the
  // node or an ancestor was moved, turned, scaled or re-parented), a shape whose fields differ.
  void SyncTransforms();
  // How many collider placements the last SyncTransforms sent (for profiling and tests).
  std::size_t placementsSent() const { return placementsSent_; }

  // Nearest first; each collider at most once. With oncePerOwner, only the nearest collider of
  // each owner node.
  std::vector<SceneHit> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                                   LayerMask mask, bool oncePerOwner = false) const;
  std::vector<SceneHit> OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                      bool oncePerOwner = false) const;
  bool CheckSphere(const glm::vec3& center, float radius, LayerMask mask) const;
  std::optional<SceneHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                  LayerMask mask) const;

  const PhysicsWorld& world() const { return world_; }

 private:
  friend class ColliderComponent;
  void Register(ColliderComponent& collider);
  void Unregister(ColliderComponent& collider);
  std::vector<SceneHit> Resolve(const std::vector<ColliderHit>& hits, bool oncePerOwner) const;

  Weak<Runtime> runtime_;  // the service may outlive the runtime at shutdown
  PhysicsWorld world_;
  std::vector<Weak<ColliderComponent>> byIndex_;  // by ColliderId::index
  std::size_t placementsSent_ = 0;
  Subscription beforeStep_;
  Subscription beforeUpdate_;
};

}  // namespace lf
