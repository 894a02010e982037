// Reading the fields the basic actions share, with the contract's defaults.
#pragma once

#include <string>
#include <string_view>

#include "platform/json/JsonReader.h"
#include "platform/physics/LayerMask.h"
#include "units/combat/StatusEffectConfig.h"
#include "units/combat/UnitLayers.h"
#include "units/projectiles/Mount.h"

namespace lf::action_config {

// "targetsMask": a list of layers; the hero's layer when left out.
inline LayerMask TargetsMask(const JsonReader& f) { return ReadLayerMask(f, "targetsMask", LayerBit(HERO_LAYER)); }

// "effect": a status effect; none when left out.
inline StatusEffectConfig Effect(const JsonReader& f, std::string_view key = "effect") {
  return f.Has(key) ? StatusEffectConfig::Read(f.Object(key)) : StatusEffectConfig{};
}

// A multiplier that must not be negative.
inline float NonNegative(const JsonReader& f, std::string_view key, float fallback) {
  const float value = f.Float(key, fallback);
  if (value < 0.0f) f.FieldError(key, "must not be negative");
  return value;
}

}  // namespace lf::action_config
