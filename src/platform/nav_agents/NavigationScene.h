// The walkable surface of the current room (or town area) and the agents on it. Agents are
// stepped with the frame's scaled time before the frame's Update, and their nodes follow them.
#pragma once

#include <memory>
#include <vector>

#include "platform/events/Event.h"
#include "platform/navigation/NavMesh.h"
#include "platform/scene/Weak.h"

namespace lf {

class NavAgent;
class NavObstacle;
class Runtime;

class NavigationScene : public Trackable {
 public:
  // Installs itself as the runtime's NavigationScene service.
  explicit NavigationScene(Runtime& runtime);
  ~NavigationScene();
  NavigationScene(const NavigationScene&) = delete;
  NavigationScene& operator=(const NavigationScene&) = delete;

  // Replaces the surface (nullptr: none). Obstacles cut the new surface, then agents move onto it
  // at their positions.
  void SetNavMesh(std::unique_ptr<NavMesh> navMesh);
  NavMesh* navMesh() const { return navMesh_.get(); }

  // Steps every agent by dt and moves their nodes.
  void Step(float dt);

 private:
  friend class NavAgent;
  friend class NavObstacle;
  void Register(NavAgent& agent);
  void Unregister(NavAgent& agent);
  void Register(NavObstacle& obstacle);
  void Unregister(NavObstacle& obstacle);

  Weak<Runtime> runtime_;  // the service may outlive the runtime at shutdown
  std::unique_ptr<NavMesh> navMesh_;
  std::vector<Weak<NavAgent>> agents_;
  std::vector<Weak<NavObstacle>> obstacles_;
  Subscription beforeUpdate_;
};

}  // namespace lf
