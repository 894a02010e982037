/*
 * Flies two kinds of launched object, one steered toward points near a target and one carried
 * along a curve. Init stores the callback and the owner, then Update moves the object each frame
 * while a countdown measures the flight, and the end of that countdown leads to the callback. The
 * owner is checked only when the callback is due, so its death does not cut the flight short. Both
 * flight times divide by speed, which is why Configure reports a speed of 0 or less.
 */
#include "units/projectiles/Missile.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/ComponentConfig.h"
#include "units/combat/UnitController.h"

namespace lf {

void Missile::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  speed = f.Float("speed", speed);
  angularSpeed = f.Float("angularSpeed", angularSpeed);
  idleRotation = f.Vector3("idleRotation", idleRotation);
  collideRadius = f.Float("collideRadius", collideRadius);
  routesCount = f.Int("routesCount", routesCount);
  if (speed <= 0.0f) f.FieldError("speed", "must be above 0");
  if (collideRadius < 0.0f) f.FieldError("collideRadius", "must not be negative");
}

namespace {

// A callback bound to an owner runs only while the owner lives.
bool OwnerLives(bool owned, const Weak<UnitController>& owner) {
  // owned_ tells a launch without an owner, which may call back freely, from one whose owner has
  // since gone; the weak reference alone cannot tell them apart.
  if (!owned) return true;
  UnitController* unit = owner.Get();
  return unit && !unit->node().destroying() && unit->alive();
}

}  // namespace

void Missile::Init(UnitController* target, Callback callback, float delay, UnitController* owner) {
  target_ = target;
  if (target) lastTargetPosition_ = target->position();
  callback_ = std::move(callback);
  owner_ = owner;
  owned_ = owner != nullptr;
  // A negative launchDelay_ means that no launch is scheduled, so a negative or non-finite delay
  // becomes 0 and launches in the next Update.
  launchDelay_ = std::isfinite(delay) ? std::max(0.0f, delay) : 0.0f;
}

glm::vec3 Missile::targetPosition() const { return lastTargetPosition_; }

bool Missile::FindDestinationPoint(glm::vec3& point) {
  const glm::vec2 around = runtime().random().InsideUnitCircle();
  point = targetPosition() + glm::vec3(around.x, 0.0f, around.y);
  return true;
}

void Missile::Launch() {
  launched_ = true;
  FindDestinationPoint(destination_);
  // Launch uses up the first leg: routesCount 2 becomes 1 here and 0 when that leg ends, and the
  // end of the second leg finds 0 and calls back.
  routesCount -= 1;
  // Time for the straight way; a missile that must turn first may end the leg short of its
  // destination.
  timer_ = glm::distance(position(), destination_) / speed;
}

void Missile::RunCallback() {
  if (!OwnerLives(owned_, owner_)) {
    // The caster died: nobody is called, and nobody is left to remove the missile.
    callback_ = nullptr;
    Remove();
    return;
  }
  // A copy: the callback usually removes the missile, and may replace its own callback.
  if (Callback callback = callback_) callback(*this);
}

void Missile::Update(float deltaTime) {
  if (removed_ || deltaTime <= 0.0f) return;
  if (UnitController* target = target_.Get()) lastTargetPosition_ = target->position();
  if (launchDelay_ >= 0.0f) {
    launchDelay_ -= deltaTime;
    if (launchDelay_ <= 0.0f) {
      launchDelay_ = -1.0f;
      Launch();
    }
  }
  // Holds before launch and after the last leg; returning here also keeps an idle missile from
  // striking a target beside it.
  if (timer_ <= 0.0f) {
    Rotate(idleRotation * deltaTime, Space::World);
    return;
  }
  timer_ -= deltaTime;
  const glm::vec3 to = destination_ - position();
  if (glm::dot(to, to) > 1e-10f) {
    const glm::vec3 from = forward();
    const glm::vec3 wanted = glm::normalize(to);
    const float angle = glm::degrees(std::acos(std::clamp(glm::dot(from, wanted), -1.0f, 1.0f)));
    // Share of the remaining angle turned this frame: 0.05 s at 360 degrees per second is 18, so a
    // 90 degree turn gives t = 0.2.
    const float t = angle > 0.0f ? std::clamp(deltaTime * angularSpeed / angle, 0.0f, 1.0f) : 1.0f;
    glm::vec3 axis = glm::cross(from, wanted);
    // Parallel or opposite directions have no cross product to normalize, so the turn goes round
    // the world's up axis.
    if (glm::dot(axis, axis) < 1e-12f) axis = glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 next = t >= 1.0f ? wanted : glm::angleAxis(glm::radians(angle) * t, glm::normalize(axis)) * from;
    LookAt(position() + next);
  }
  SetPosition(position() + forward() * (speed * deltaTime));
  if (timer_ <= 0.0f) {
    const bool last = routesCount <= 0;
    routesCount -= 1;
    if (last) {
      RunCallback();
      return;
    }
    FindDestinationPoint(destination_);
    timer_ = glm::distance(position(), destination_) / speed;
  }
  // A target that is gone is never touched again.
  if (removed_) return;
  if (callback_ && target_ && glm::distance(position(), target_->position()) < collideRadius) RunCallback();
}

void Grenade::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  heightRate = f.Float("heightRate", heightRate);
  speed = f.Float("speed", speed);
  updateDirection = f.Bool("updateDirection", updateDirection);
  if (speed <= 0.0f) f.FieldError("speed", "must be above 0");
}

bool Grenade::Init(const glm::vec3& destination, Callback callback, UnitController* owner) {
  if (!std::isfinite(destination.x) || !std::isfinite(destination.y) || !std::isfinite(destination.z)) {
    Log::Info("Grenade " + node().name() + " aimed at a point that is not a number; removed");
    Remove();
    return false;
  }
  callback_ = std::move(callback);
  owner_ = owner;
  owned_ = owner != nullptr;
  const glm::vec3 start = position();
  previousPosition_ = start;
  // The control point rises with the throw: over a distance of 10 with heightRate 0.5 it lies 5
  // above the midpoint.
  const glm::vec3 control = (start + destination) * 0.5f +
                            glm::vec3(0.0f, 1.0f, 0.0f) * (glm::distance(start, destination) * heightRate);
  quadBez.Init(start, control, destination);
  time_ = speed > 0.0f ? quadBez.length() / speed : 0.0f;
  timer_ = time_;
  if (time_ <= 0.0f) {
    // Thrown at its own feet: it lands at once, in the next frame.
    time_ = 0.0f;
    // Update ignores a grenade whose timer_ is not above 0, so a tiny positive value lets it run
    // once, and time_ 0 then puts it at the curve's end.
    timer_ = 1e-6f;
  }
  return true;
}

void Grenade::Update(float deltaTime) {
  if (removed_ || deltaTime <= 0.0f || timer_ <= 0.0f) return;
  timer_ -= deltaTime;
  // The parameter stops at the curve's end, so the grenade lands exactly where it was aimed.
  const float t = time_ > 0.0f ? std::min(1.0f, 1.0f - timer_ / time_) : 1.0f;
  const glm::vec3 current = quadBez.Interp(t);
  SetPosition(current);
  // Steps shorter than about 0.00001 keep the old facing, as a zero vector cannot be normalized.
  if (updateDirection && glm::dot(current - previousPosition_, current - previousPosition_) >= 1e-10f) LookAt(current + glm::normalize(current - previousPosition_));
  previousPosition_ = current;
  if (timer_ <= 0.0f) {
    if (callback_ && OwnerLives(owned_, owner_)) {
      // Moved out first, so the member is already empty while the callback runs.
      Callback callback = std::move(callback_);
      callback_ = nullptr;
      callback(*this, current);
    }
    Remove();
  }
}

}  // namespace lf
