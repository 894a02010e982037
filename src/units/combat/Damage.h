// A blow as it travels from attacker to victim: its value, where it came from, how hard it pushes,
// the status effect it carries and whether it is critical. Copied on every call.
#pragma once

#include <glm/vec3.hpp>

#include "units/combat/StatusEffectConfig.h"

namespace lf {

struct Damage {
  float value = 0.0f;
  glm::vec3 point{0.0f};  // world position of the source; victims take the blow's direction from it
  float force = 1.0f;     // multiplier of the victim's push
  StatusEffectConfig effect;
  bool critical = false;

  Damage() = default;
  Damage(float value, const glm::vec3& point, bool critical) : value(value), point(point), critical(critical) {}
  Damage(float value, const glm::vec3& point, const StatusEffectConfig& effect)
      : value(value), point(point), effect(effect) {}
  Damage(float value, const glm::vec3& point, float force) : value(value), point(point), force(force) {}
  Damage(float value, const glm::vec3& point, float force, const StatusEffectConfig& effect, bool critical)
      : value(value), point(point), force(force), effect(effect), critical(critical) {}
};

}  // namespace lf
