// Critically damped smoothing toward a moving goal: what a following camera glides with.
#pragma once

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace lf {

// Moves `current` toward `target` as a critically damped spring that reaches it in about
// `smoothTime` seconds, keeping its speed in `velocity` between calls. Never overshoots: when the
// step would pass the target it ends on it, at rest. A step of no time changes nothing.
inline glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                            float deltaTime) {
  if (deltaTime <= 0.0f) return current;
  const float time = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / time;
  const float x = omega * deltaTime;
  // A close fit of exp(-x) that stays stable for large steps.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const glm::vec3 change = current - target;
  const glm::vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  glm::vec3 output = target + (change + temp) * decay;
  if (glm::dot(target - current, output - target) > 0.0f) {
    output = target;
    velocity = glm::vec3(0.0f);
  }
  return output;
}

}  // namespace lf
