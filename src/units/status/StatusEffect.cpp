#include "units/status/StatusEffect.h"

#include <limits>

#include "platform/json/JsonReader.h"
#include "units/combat/UnitController.h"

namespace lf {

std::unique_ptr<StatusEffect> StatusEffect::Create(Type type, UnitController* controller) {
  std::unique_ptr<StatusEffect> effect;
  switch (type) {
    case Type::Stun: effect = std::make_unique<StunEffect>(); break;
    case Type::Heal: effect = std::make_unique<HealEffect>(); break;
    case Type::Poison: effect = std::make_unique<PoisonEffect>(); break;
    case Type::None: return nullptr;
  }
  if (effect) effect->controller = controller;
  return effect;
}

std::unique_ptr<StatusEffect> StatusEffect::Restore(const Data::StatusEffect& saved, UnitController* controller) {
  if (saved.type < static_cast<int>(Type::Stun) || saved.type > static_cast<int>(Type::Poison)) return nullptr;
  auto effect = Create(static_cast<Type>(saved.type), controller);
  std::optional<Json> json = json::Parse(saved.data);
  if (!json || !json->is_object()) return nullptr;
  effect->Read(*json);
  return effect;
}

void StatusEffect::Init(const StatusEffectConfig& config) {
  time = config.time;
  timer = config.time;
}

bool StatusEffect::Update(float deltaTime) {
  timer -= deltaTime;
  return timer > 0.0f;
}

void StatusEffect::Release() { timer = 0.0f; }

Data::StatusEffect StatusEffect::Save() const {
  Json json = Json::object();
  Write(json);
  return {static_cast<int>(type()), json::Dump(json)};
}

void StatusEffect::Write(Json& json) const {
  json["time"] = json::FromFloat(time);
  json["timer"] = json::FromFloat(timer);
}

void StatusEffect::Read(const Json& json) {
  JsonErrors errors;
  JsonReader reader(json, errors, "effect");
  time = reader.Float("time", 0.0f);
  timer = reader.Float("timer", 0.0f);
}

void StunEffect::Init(const StatusEffectConfig& config) {
  StatusEffect::Init(config);
  if (UnitController* unit = controller.Get()) unit->Stun(true);
}

void StunEffect::Release() {
  timer = 0.0f;
  if (UnitController* unit = controller.Get()) unit->Stun(false);
}

float TickingEffect::interval() const {
  // A config without ticks never ticks (validation reports it as a content error).
  return count > 0 ? time / static_cast<float>(count) : std::numeric_limits<float>::infinity();
}

void TickingEffect::Init(const StatusEffectConfig& config) {
  StatusEffect::Init(config);
  value = config.value;
  count = config.count;
  cooldown = interval();
}

bool TickingEffect::Update(float deltaTime) {
  cooldown -= deltaTime;
  if (cooldown <= 0.0f) {
    cooldown += interval();
    if (UnitController* unit = controller.Get()) Tick(*unit);
  }
  return StatusEffect::Update(deltaTime);
}

void TickingEffect::Write(Json& json) const {
  StatusEffect::Write(json);
  json["value"] = json::FromFloat(value);
  json["count"] = count;
  json["cooldown"] = count > 0 ? json::FromFloat(cooldown) : json::FromFloat(0.0f);
}

void TickingEffect::Read(const Json& json) {
  StatusEffect::Read(json);
  JsonErrors errors;
  JsonReader reader(json, errors, "effect");
  value = reader.Float("value", 0.0f);
  count = reader.Int("count", 0);
  cooldown = count > 0 ? reader.Float("cooldown", interval()) : interval();
}

void HealEffect::Tick(UnitController& unit) { unit.RestoreHealth(value); }

void PoisonEffect::Tick(UnitController& unit) { unit.Hit(value); }

}  // namespace lf
