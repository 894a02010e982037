// A unit's walker on the current surface: destination, stop, move by an offset, warp, velocity.
// Without a surface it stands still and answers as an agent that has arrived.
#pragma once

#include <glm/vec3.hpp>

#include "platform/navigation/NavCrowd.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class ComponentRegistry;
class NavigationScene;

class NavAgent : public Component {
 public:
  NavAgentParams params;

  bool SetDestination(const glm::vec3& point);
  glm::vec3 destination() const;
  void SetStopped(bool stopped);
  bool isStopped() const;
  // Moves by an offset along the surface, stopping at its edges.
  void Move(const glm::vec3& offset);
  bool Warp(const glm::vec3& position);
  glm::vec3 velocity() const;
  float remainingDistance() const;
  bool hasPath() const;
  bool reached() const;
  void SetSpeed(float speed);
  // Whether the agent stands on the current surface.
  bool placed() const;

  void Configure(const ComponentConfig& config) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class NavigationScene;
  NavCrowd* crowd() const;
  void Attach();   // joins the current surface at the node's position
  void FollowAgent();

  Weak<NavigationScene> scene_;
  NavAgentId id_;
  bool stopped_ = false;
};

// "NavAgent", "NavObstacle", "NavMeshSource", "NavAreaSource".
void RegisterNavComponents(ComponentRegistry& registry);

}  // namespace lf
