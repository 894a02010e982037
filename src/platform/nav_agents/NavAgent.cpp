/*
 * Connects a scene node to an agent in the navigation crowd. Commands and queries go through
 * crowd(), and when it gives nullptr they fall back to answers that suit an agent at rest. The
 * component keeps its parameters and stopped flag itself, so they hold without an agent and are
 * applied when Attach creates one. Move and Warp copy the agent's position back to the node.
 */
#include "platform/nav_agents/NavAgent.h"

#include "platform/nav_agents/NavMeshSource.h"
#include "platform/nav_agents/NavObstacle.h"
#include "platform/nav_agents/NavigationScene.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"

namespace lf {

// Gives nullptr unless there is a scene, a mesh and a valid id, so callers need only this one
// test.
NavCrowd* NavAgent::crowd() const {
  NavigationScene* scene = scene_.Get();
  if (!scene || !scene->navMesh() || !id_) return nullptr;
  return &scene->navMesh()->crowd();
}

void NavAgent::Attach() {
  NavigationScene* scene = scene_.Get();
  if (!scene || !scene->navMesh()) return;
  id_ = scene->navMesh()->crowd().AddAgent(node().position(), params);
  // Repeats a stop that was requested before this agent existed.
  if (id_ && stopped_) scene->navMesh()->crowd().SetStopped(id_, true);
}

void NavAgent::FollowAgent() {
  NavCrowd* c = crowd();
  if (!c) return;
  // An agent standing still leaves its node untouched, so what follows the node's transform (the
  // colliders' sync) sees no change.
  const glm::vec3 position = c->Position(id_);
  if (position != node().position()) node().SetPosition(position);
}

bool NavAgent::SetDestination(const glm::vec3& point) {
  NavCrowd* c = crowd();
  return c && c->SetDestination(id_, point);
}

glm::vec3 NavAgent::destination() const {
  NavCrowd* c = crowd();
  return c ? c->Destination(id_) : node().position();
}

void NavAgent::SetStopped(bool stopped) {
  // Stored first, so the request survives when there is no crowd to receive it.
  stopped_ = stopped;
  if (NavCrowd* c = crowd()) c->SetStopped(id_, stopped);
}

bool NavAgent::isStopped() const { return stopped_; }

void NavAgent::Move(const glm::vec3& offset) {
  if (NavCrowd* c = crowd()) {
    c->Move(id_, offset);
    FollowAgent();
  }
}

bool NavAgent::Warp(const glm::vec3& position) {
  NavCrowd* c = crowd();
  if (!c) {
    // With no crowd the node still moves, but the result is false because no agent was placed.
    node().SetPosition(position);
    return false;
  }
  bool ok = c->Warp(id_, position);
  FollowAgent();
  return ok;
}

glm::vec3 NavAgent::velocity() const {
  NavCrowd* c = crowd();
  return c ? c->Velocity(id_) : glm::vec3(0.0f);
}

float NavAgent::remainingDistance() const {
  NavCrowd* c = crowd();
  return c ? c->RemainingDistance(id_) : 0.0f;
}

bool NavAgent::hasPath() const {
  NavCrowd* c = crowd();
  return c && c->HasPath(id_);
}

bool NavAgent::reached() const {
  NavCrowd* c = crowd();
  // Without an agent this is true, so code waiting for arrival does not wait forever.
  return !c || c->HasReached(id_);
}

void NavAgent::SetSpeed(float speed) {
  // Kept in params too, so a later Attach uses the new speed.
  params.speed = speed;
  if (NavCrowd* c = crowd()) c->SetSpeed(id_, speed);
}

bool NavAgent::placed() const {
  NavCrowd* c = crowd();
  return c && c->IsOnSurface(id_);
}

void NavAgent::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  // Each read passes the current value as its fallback, so a field left out of the config keeps
  // its setting.
  params.radius = f.Float("radius", params.radius);
  params.height = f.Float("height", params.height);
  params.speed = f.Float("speed", params.speed);
  params.acceleration = f.Float("acceleration", params.acceleration);
  params.stoppingDistance = f.Float("stoppingDistance", params.stoppingDistance);
  if (params.radius <= 0.0f) f.FieldError("radius", "must be above 0");
  if (params.height <= 0.0f) f.FieldError("height", "must be above 0");
}

void NavAgent::OnEnable() {
  if (NavigationScene* scene = runtime().Service<NavigationScene>()) scene->Register(*this);
}

void NavAgent::OnDisable() {
  // Goes through the stored scene_ instead of asking the runtime for the service again, then drops
  // the reference.
  if (NavigationScene* scene = scene_.Get()) scene->Unregister(*this);
  scene_.Reset();
}

void NavAgent::OnDestroy() { OnDisable(); }

void RegisterNavComponents(ComponentRegistry& registry) {
  registry.Register<NavAgent>("NavAgent");
  registry.Register<NavObstacle>("NavObstacle");
  RegisterNavSourceComponents(registry);
}

}  // namespace lf
