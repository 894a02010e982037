/*
 * Keeps agents and obstacles joined to the current navigation mesh, which it owns. Components
 * register themselves and attach to the mesh in use; SetNavMesh attaches them again to its
 * replacement, and Step advances the crowd before the nodes follow. Ids are only meaningful to the
 * mesh that issued them, so they are cleared when it goes.
 */
#include "platform/nav_agents/NavigationScene.h"

#include <algorithm>

#include "platform/nav_agents/NavAgent.h"
#include "platform/nav_agents/NavObstacle.h"
#include "platform/scene/Runtime.h"

namespace lf {

NavigationScene::NavigationScene(Runtime& runtime) : runtime_(&runtime) {
  runtime.SetService<NavigationScene>(this);
  beforeUpdate_ = runtime.onBeforeUpdate.Subscribe([this](Runtime& r) { Step(r.time().deltaTime); });
}

NavigationScene::~NavigationScene() {
  for (Weak<NavAgent>& handle : agents_) {
    if (NavAgent* agent = handle.Get()) agent->id_ = {};
  }
  for (Weak<NavObstacle>& handle : obstacles_) {
    if (NavObstacle* obstacle = handle.Get()) {
      obstacle->id_ = {};
      obstacle->attachedTo_ = nullptr;
    }
  }
  // A newer scene may have taken over the service, so it is withdrawn only if it still points
  // here.
  if (Runtime* runtime = runtime_.Get(); runtime && runtime->Service<NavigationScene>() == this) runtime->SetService<NavigationScene>(nullptr);
}

void NavigationScene::SetNavMesh(std::unique_ptr<NavMesh> navMesh) {
  // Crowd ids start at 1 for every mesh, so a kept id could name a different agent in the new
  // crowd.
  for (Weak<NavAgent>& handle : agents_) {
    if (NavAgent* agent = handle.Get()) agent->id_ = {};
  }
  navMesh_ = std::move(navMesh);
  for (Weak<NavObstacle>& handle : obstacles_) {
    if (NavObstacle* obstacle = handle.Get()) obstacle->Attach();
  }
  for (Weak<NavAgent>& handle : agents_) {
    if (NavAgent* agent = handle.Get()) agent->Attach();
  }
}

void NavigationScene::Register(NavAgent& agent) {
  agents_.push_back(&agent);
  agent.scene_ = this;
  agent.Attach();
}

void NavigationScene::Unregister(NavAgent& agent) {
  if (navMesh_ && agent.id_) navMesh_->crowd().RemoveAgent(agent.id_);
  agent.id_ = {};
  // Handles whose component is already gone are swept out in the same pass.
  std::erase_if(agents_, [&](const Weak<NavAgent>& handle) { return !handle || handle.Get() == &agent; });
}

void NavigationScene::Register(NavObstacle& obstacle) {
  obstacles_.push_back(&obstacle);
  obstacle.scene_ = this;
  obstacle.Attach();
}

void NavigationScene::Unregister(NavObstacle& obstacle) {
  // An obstacle id is used only with the mesh it was attached to.
  if (navMesh_ && obstacle.id_ && obstacle.attachedTo_ == navMesh_.get()) navMesh_->RemoveObstacle(obstacle.id_);
  obstacle.id_ = {};
  obstacle.attachedTo_ = nullptr;
  std::erase_if(obstacles_, [&](const Weak<NavObstacle>& handle) { return !handle || handle.Get() == &obstacle; });
}

void NavigationScene::Step(float dt) {
  if (!navMesh_ || dt <= 0.0f) return;
  navMesh_->crowd().Step(dt);
  for (Weak<NavAgent>& handle : agents_) {
    if (NavAgent* agent = handle.Get()) agent->FollowAgent();
  }
}

}  // namespace lf
