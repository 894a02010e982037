// Walking, turning and being pushed on the navigation surface through the unit's NavAgent.
// Released (agent disabled) until Init(); then stopped and turning toward `direction`, steering
// by `vector`; following a path after MoveTo until Stop, Push or Release; pushed while `impulse`
// is non-zero (the push loses `speed` units of length per second).
#pragma once

#include "platform/scene/Weak.h"
#include "units/movement/Movement.h"

namespace lf {

class NavAgent;

class AgentMovement : public Movement {
 public:
  float angularSpeed = 720.0f;

  float speed() const override;
  void SetSpeed(float value) override;
  glm::vec3 velocity() const override;
  // The unit's own position while stopped, else the agent's destination.
  glm::vec3 destination() const override;

  // direction = forward; the agent is enabled and stopped.
  void Init() override;
  // Only while enabled and stopped: vector = normalised input (zero stops walking but keeps the
  // facing); a non-zero one becomes the direction too.
  void Move(const glm::vec3& vector) override;
  void MoveTo(const glm::vec3& point) override;
  // The horizontal vector to point becomes the direction when it is non-zero.
  void Look(const glm::vec3& point) override;
  // While enabled: Stop(), then impulse = vector (its length is the strength of the push).
  void Push(const glm::vec3& vector) override;
  // direction = forward (a turn in progress is abandoned), vector = 0, agent stopped.
  void Stop() override;
  // Disables the agent and drops any push and steering: nothing given before resumes at Init().
  void Release() override;
  // The node and the agent move together (the agent is warped, still released when it was);
  // push, steering and path are dropped, the unit keeps its facing.
  void Relocate(const glm::vec3& position) override;
  using Movement::Relocate;

  bool initialized() const;
  const glm::vec3& impulse() const { return impulse_; }
  const glm::vec3& steering() const { return vector_; }
  NavAgent* agent() const { return agent_.Get(); }

  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  void Update(float deltaTime) override;

 private:
  void MoveAgent(const glm::vec3& offset);

  Weak<NavAgent> agent_;
  glm::vec3 vector_{0.0f};
  glm::vec3 impulse_{0.0f};
  bool speedGiven_ = false;  // by the template or SetSpeed; otherwise the agent keeps its own
};

// A unit that stands on one spot and only turns (turret-like creatures).
class StaticMovement : public Movement {
 public:
  float angularSpeed = 360.0f;

  void Init() override;
  void Look(const glm::vec3& point) override;
  void Release() override;
  void Relocate(const glm::vec3& position) override;
  using Movement::Relocate;
  bool initialized() const;

  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  void Update(float deltaTime) override;

 private:
  Weak<NavAgent> agent_;
  bool initializedWithoutAgent_ = false;  // a turret without an agent still needs Init
};

}  // namespace lf
