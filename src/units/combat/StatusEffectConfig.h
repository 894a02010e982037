// The description of a status effect carried by blows, zones and configurations: which effect,
// for how long, and for heal and poison how many ticks of how much.
#pragma once

#include "platform/json/JsonReader.h"

namespace lf {

// StatusEffect.Type; the values are saved.
enum class StatusEffectType { None = 0, Stun = 1, Heal = 2, Poison = 3 };

struct StatusEffectConfig {
  StatusEffectType type = StatusEffectType::None;
  float time = 0.0f;
  int count = 0;
  float value = 0.0f;

  // A copy with value = totalValue / count, so a configured total is spread over the ticks.
  // A config without ticks (count 0, a content error) gets value 0 rather than a division by zero.
  StatusEffectConfig Init(float totalValue) const;

  bool ticks() const { return type == StatusEffectType::Heal || type == StatusEffectType::Poison; }

  // {"type": "stun" | "heal" | "poison" | "none", "time": s, "count": n, "value": v}. A heal or
  // poison without a positive count would never tick (its interval is time / count), and a
  // negative time never ends well: both are errors.
  static StatusEffectConfig Read(const JsonReader& reader);
};

}  // namespace lf
