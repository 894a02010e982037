// A homing orb: idle and spinning until launched, then flies `routesCount` legs to points around
// its target (turning at `angularSpeed`), and calls back when its legs are used up or when it comes
// within `collideRadius` of the target. The launcher removes it in the callback. A target that
// dies is forgotten (the missile finishes its legs round the last place it saw it).
#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "core/math/QuadBez.h"
#include "platform/scene/Weak.h"
#include "units/projectiles/Mount.h"

namespace lf {

class UnitController;

class Missile : public Mount {
 public:
  // Called with the missile itself when it strikes (the launcher removes it there).
  using Callback = std::function<void(Missile&)>;

  float speed = 6.0f;
  float angularSpeed = 360.0f;
  glm::vec3 idleRotation{0.0f, 180.0f, 0.0f};
  float collideRadius = 0.5f;
  int routesCount = 2;

  // Keeps target and callback and launches after delay seconds (of scaled frame time). With an
  // owner (the unit that cast it), held weakly: once the owner is gone or dead the callback is
  // never called and the missile removes itself where it would have called back.
  void Init(UnitController* target, Callback callback, float delay, UnitController* owner = nullptr);
  // A point around the target: its position plus (x, 0, y) of a random point in the unit circle.
  bool FindDestinationPoint(glm::vec3& point);

  bool launched() const { return launched_; }
  const glm::vec3& destination() const { return destination_; }
  float timer() const { return timer_; }

  void Configure(const ComponentConfig& config) override;

 protected:
  void Update(float deltaTime) override;

 private:
  void Launch();
  void RunCallback();
  glm::vec3 targetPosition() const;

  Callback callback_;
  Weak<UnitController> owner_;
  bool owned_ = false;
  glm::vec3 destination_{0.0f};
  float timer_ = 0.0f;
  float launchDelay_ = -1.0f;  // < 0: no launch scheduled
  bool launched_ = false;
  Weak<UnitController> target_;
  glm::vec3 lastTargetPosition_{0.0f};
};

// A lobbed object on a quadratic curve from where it is to where it was aimed, peaking at
// heightRate × the throw distance above the midpoint's control point; it lands after
// length ÷ speed seconds, calls back with the landing point and is destroyed.
class Grenade : public Mount {
 public:
  // Called with the grenade and its landing point (the grenade is destroyed right after).
  using Callback = std::function<void(Grenade&, const glm::vec3&)>;

  float heightRate = 0.5f;
  float speed = 1.0f;
  bool updateDirection = false;
  QuadBez quadBez;

  // False, with a log line and the grenade removed, for a destination that is not a finite point.
  // With an owner (the thrower), held weakly: a grenade whose thrower is gone or dead lands
  // without calling back.
  bool Init(const glm::vec3& destination, Callback callback, UnitController* owner = nullptr);

  float time() const { return time_; }
  float timer() const { return timer_; }

  void Configure(const ComponentConfig& config) override;

 protected:
  void Update(float deltaTime) override;

 private:
  float time_ = 0.0f;
  float timer_ = 0.0f;
  glm::vec3 previousPosition_{0.0f};
  Callback callback_;
  Weak<UnitController> owner_;
  bool owned_ = false;
};

}  // namespace lf
