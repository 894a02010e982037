// The moving part of a unit or townsperson, driven by its controller: steer along a direction,
// walk to a point, turn toward a point, stop, be pushed. The base does nothing; AgentMovement
// walks on the navigation surface, StaticMovement only turns.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/object/AObject.h"

namespace lf {

class Movement : public AObject {
 public:
  // Two vectors differ when the squared length of their difference is at least this.
  static constexpr float EPSILON = 1e-10f;
  static bool Differ(const glm::vec3& a, const glm::vec3& b);
  static bool IsZero(const glm::vec3& v) { return !Differ(v, glm::vec3(0.0f)); }

  virtual float speed() const { return speed_; }
  virtual void SetSpeed(float value) { speed_ = value; }
  virtual glm::vec3 destination() const { return position(); }
  virtual glm::vec3 velocity() const { return glm::vec3(0.0f); }
  virtual glm::vec3 direction() const { return direction_; }

  virtual void Init() {}
  virtual void Move(const glm::vec3& /*vector*/) {}
  virtual void MoveTo(const glm::vec3& /*point*/) {}
  virtual void Look(const glm::vec3& /*point*/) {}
  virtual void Push(const glm::vec3& /*vector*/) {}
  virtual void Stop() {}
  virtual void Release() {}
  // Moves the unit to a world position at once (a teleport, a burrow, hiding, the hero entering a
  // location): the node, the walker on the surface and the colliders that follow the node go
  // together, and any push, steering or path is dropped. The base moves the node only.
  virtual void Relocate(const glm::vec3& position);
  void Relocate(const glm::vec3& position, const glm::quat& rotation);

  void Configure(const ComponentConfig& config) override;

 protected:
  virtual void SetDirection(const glm::vec3& value) { direction_ = value; }
  // Turns the node toward direction at angularSpeed degrees per second (snapping when the rest of
  // the turn is less than one frame's), keeping world up as up.
  void Turn(float deltaTime, float angularSpeed);

  float speed_ = 3.5f;
  glm::vec3 direction_{0.0f, 0.0f, 1.0f};
};

}  // namespace lf
