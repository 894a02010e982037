/*
 * Drives a unit through its NavAgent, whose enabled flag doubles as the initialized state: Awake
 * clears it, and moving, turning and pushing do nothing until Init sets it. The agent's stopped
 * flag then separates path walking from steering. Each Update serves one mode by priority: a push
 * still decaying, then a path, then turning and steering. StaticMovement enables and warps its
 * agent the same way but only turns, and it falls back on a flag of its own when there is no
 * agent.
 */
#include "units/movement/AgentMovement.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/nav_agents/NavAgent.h"
#include "platform/scene/ComponentConfig.h"

namespace lf {
namespace {

glm::vec3 Normalized(const glm::vec3& v) {
  // Normalizing a zero vector would divide by its zero length and give NaN, so zero input stays
  // zero.
  return Movement::IsZero(v) ? glm::vec3(0.0f) : glm::normalize(v);
}

}  // namespace

void AgentMovement::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  angularSpeed = f.Float("angularSpeed", angularSpeed);
  if (angularSpeed < 0.0f) f.FieldError("angularSpeed", "must not be negative");
  if (f.Has("speed")) {
    speed_ = f.Float("speed", speed_);
    speedGiven_ = true;
    if (speed_ < 0.0f) f.FieldError("speed", "must not be negative");
  }
}

void AgentMovement::Awake() {
  agent_ = node().GetComponent<NavAgent>();
  if (NavAgent* agent = agent_.Get()) {
    // A template without a speed keeps the speed its agent was given.
    if (speedGiven_) agent->SetSpeed(speed_);
    agent->SetEnabled(false);  // released until Init()
  }
}

bool AgentMovement::initialized() const {
  NavAgent* agent = agent_.Get();
  return agent && agent->enabled();
}

float AgentMovement::speed() const {
  NavAgent* agent = agent_.Get();
  // Once an agent is bound its speed is the one that counts; speed_ answers only before Awake or
  // for a unit without an agent.
  return agent ? agent->params.speed : speed_;
}

void AgentMovement::SetSpeed(float value) {
  speed_ = value;
  speedGiven_ = true;
  if (NavAgent* agent = agent_.Get()) agent->SetSpeed(value);
}

glm::vec3 AgentMovement::velocity() const {
  NavAgent* agent = agent_.Get();
  return agent && agent->enabled() ? agent->velocity() : glm::vec3(0.0f);
}

glm::vec3 AgentMovement::destination() const {
  NavAgent* agent = agent_.Get();
  if (!agent || agent->isStopped()) return position();
  return agent->destination();
}

void AgentMovement::Init() {
  direction_ = forward();
  vector_ = glm::vec3(0.0f);
  impulse_ = glm::vec3(0.0f);
  if (NavAgent* agent = agent_.Get()) {
    agent->SetEnabled(true);
    // A Relocate() made while released moved only the node, so the agent is brought to the node's
    // position here.
    agent->Warp(position());
    agent->SetStopped(true);
  }
}

void AgentMovement::Move(const glm::vec3& vector) {
  NavAgent* agent = agent_.Get();
  // initialized() comes first because it also proves the agent is not null. While a path is being
  // followed steering input is dropped, not stored.
  if (!initialized() || !agent->isStopped()) return;
  vector_ = Normalized(vector);
  if (!IsZero(vector_)) direction_ = vector_;
}

void AgentMovement::MoveTo(const glm::vec3& point) {
  if (!initialized()) return;
  NavAgent* agent = agent_.Get();
  agent->SetDestination(point);
  agent->SetStopped(false);
}

void AgentMovement::Look(const glm::vec3& point) {
  if (!initialized()) return;
  glm::vec3 to = point - position();
  to.y = 0.0f;
  // On a path this facing lasts only until Update next sees the agent walking and overwrites it
  // with the walking direction.
  if (!IsZero(to)) direction_ = to;
}

void AgentMovement::Push(const glm::vec3& vector) {
  if (!initialized()) return;  // a released unit is not pushed, now or after Init
  Stop();
  const bool finite = std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z);
  // An infinite push would have an infinite length, making the decay step in Update 0, so it would
  // never run out. The unit is still stopped by such a push.
  impulse_ = finite ? vector : glm::vec3(0.0f);
}

void AgentMovement::Stop() {
  if (!initialized()) return;
  direction_ = forward();
  vector_ = glm::vec3(0.0f);
  agent_->SetStopped(true);
}

void AgentMovement::Release() {
  vector_ = glm::vec3(0.0f);
  impulse_ = glm::vec3(0.0f);
  if (NavAgent* agent = agent_.Get()) agent->SetEnabled(false);
}

void AgentMovement::Relocate(const glm::vec3& position) {
  vector_ = glm::vec3(0.0f);
  impulse_ = glm::vec3(0.0f);
  SetPosition(position);
  direction_ = forward();
  if (NavAgent* agent = agent_.Get(); agent && agent->enabled()) {
    agent->Warp(position);  // placed afresh on the surface, its path dropped
    agent->SetStopped(true);
  }
}

void AgentMovement::MoveAgent(const glm::vec3& offset) {
  NavAgent* agent = agent_.Get();
  if (agent->placed()) {
    agent->Move(offset);
  } else {
    // No walkable surface under the unit (a bare test scene): move the node itself.
    SetPosition(position() + offset);
  }
}

void AgentMovement::Update(float deltaTime) {
  if (!initialized() || deltaTime <= 0.0f) return;
  NavAgent* agent = agent_.Get();
  const float speed = this->speed();
  if (!IsZero(impulse_)) {
    if (speed <= 0.0f) {
      // A unit that cannot move loses its push at once instead of being held by it for good.
      impulse_ = glm::vec3(0.0f);
      return;
    }
    const float length = glm::length(impulse_);
    // The push shortens by speed × deltaTime per frame. With speed 3, deltaTime 0.1 and length 2,
    // t = 0.15, the length drops to 1.7 and the unit moves 1.7 × 3 × 0.1 = 0.51. A push of length
    // L thus carries about L² / 2 units in total, whatever the speed. The clamp to 1 makes the
    // last step land exactly on zero, which ends the push.
    const float t = std::clamp(deltaTime * speed / length, 0.0f, 1.0f);
    impulse_ = impulse_ * (1.0f - t);  // lerp toward zero
    MoveAgent(impulse_ * speed * deltaTime);
    // Nothing turns or steers during a push. Move() still records its vector meanwhile, and it
    // takes effect once the push has run out.
    return;
  }
  if (!agent->isStopped()) {
    // The agent walks its path; the unit faces where it walks.
    glm::vec3 walking = agent->velocity();
    // Only the horizontal part counts, so walking up or down a slope does not affect the facing.
    walking.y = 0.0f;
    // This is a squared speed: at 0.1 units per second or less the direction is too unsteady to
    // face, and the unit keeps its rotation.
    if (glm::dot(walking, walking) > 0.01f) {
      direction_ = walking;
      Turn(deltaTime, angularSpeed);
    }
    return;
  }
  Turn(deltaTime, angularSpeed);
  // The step follows vector_, not the facing, so a unit that is still turning already moves at
  // full speed in the steered direction.
  if (!IsZero(vector_)) MoveAgent(vector_ * speed * deltaTime);
}

void StaticMovement::Configure(const ComponentConfig& config) {
  Movement::Configure(config);
  angularSpeed = config.fields().Float("angularSpeed", angularSpeed);
  if (angularSpeed < 0.0f) config.fields().FieldError("angularSpeed", "must not be negative");
}

void StaticMovement::Awake() {
  agent_ = node().GetComponent<NavAgent>();
  if (NavAgent* agent = agent_.Get()) agent->SetEnabled(false);
}

bool StaticMovement::initialized() const {
  NavAgent* agent = agent_.Get();
  // With an agent its enabled flag decides; the separate flag matters only without one, although
  // Init() and Release() keep it up to date in both cases.
  return agent ? agent->enabled() : initializedWithoutAgent_;
}

void StaticMovement::Init() {
  direction_ = forward();
  if (NavAgent* agent = agent_.Get()) {
    agent->SetEnabled(true);
    agent->Warp(position());
    agent->SetStopped(true);
  }
  initializedWithoutAgent_ = true;
}

void StaticMovement::Release() {
  if (NavAgent* agent = agent_.Get()) agent->SetEnabled(false);
  initializedWithoutAgent_ = false;
}

void StaticMovement::Relocate(const glm::vec3& position) {
  SetPosition(position);
  direction_ = forward();
  if (NavAgent* agent = agent_.Get(); agent && agent->enabled()) {
    agent->Warp(position);
    agent->SetStopped(true);
  }
}

void StaticMovement::Look(const glm::vec3& point) {
  if (!initialized()) return;
  glm::vec3 to = point - position();
  to.y = 0.0f;
  if (!IsZero(to)) direction_ = to;
}

void StaticMovement::Update(float deltaTime) {
  if (!initialized() || deltaTime <= 0.0f) return;
  Turn(deltaTime, angularSpeed);
}

}  // namespace lf
