#include "units/status/StatusEffect.h"

#include <algorithm>
#include <cmath>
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
  // A time that is not a positive finite number (a content error) ends the effect at once rather
  // than never.
  const float duration = std::isfinite(config.time) && config.time > 0.0f ? config.time : 0.0f;
  time = duration;
  timer = duration;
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
  const bool wasActive = active();
  StatusEffect::Init(config);
  UnitController* unit = controller.Get();
  if (!unit) return;
  if (active()) {
    unit->Stun(true);
  } else if (wasActive) {
    unit->Stun(false);  // refreshed with a stun that ends at once: the running one ends too
  }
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
  value = std::isfinite(config.value) ? config.value : 0.0f;
  count = std::max(config.count, 0);
  ticks_ = 0;
  cooldown = interval();
}

int TickingEffect::TicksDue(bool running) const {
  if (count <= 0) return 0;
  // The last tick falls in the frame the timer runs out, whatever the frame rate.
  if (!running) return count;
  // Tick k is due once k intervals have passed; counted from the elapsed time, never from a
  // cooldown summed frame by frame, so float drift neither loses nor adds a tick.
  const double elapsed = static_cast<double>(time) - static_cast<double>(timer);
  const double passed = elapsed * static_cast<double>(count) / static_cast<double>(time);
  return static_cast<int>(std::clamp(std::floor(passed + 1e-4), 0.0, static_cast<double>(count)));
}

bool TickingEffect::Update(float deltaTime) {
  const bool running = StatusEffect::Update(deltaTime);
  const int due = TicksDue(running);
  while (ticks_ < due) {
    UnitController* unit = controller.Get();
    if (!unit || !unit->alive()) break;  // a tick that killed the unit ends the ticking
    ++ticks_;
    Tick(*unit);
  }
  const float elapsed = time - timer;
  cooldown = ticks_ < count ? static_cast<float>(ticks_ + 1) * interval() - elapsed : 0.0f;
  return running;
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
  count = std::max(reader.Int("count", 0), 0);
  cooldown = count > 0 ? reader.Float("cooldown", interval()) : interval();
  // The ticks already given: the next one is due `cooldown` after the time elapsed so far.
  ticks_ = 0;
  if (count > 0 && time > 0.0f) {
    const double next = (static_cast<double>(time) - static_cast<double>(timer) + cooldown) * count / time;
    ticks_ = static_cast<int>(std::clamp(std::lround(next) - 1L, 0L, static_cast<long>(count)));
  }
}

void HealEffect::Tick(UnitController& unit) { unit.RestoreHealth(value); }

void PoisonEffect::Tick(UnitController& unit) { unit.Hit(value); }

}  // namespace lf
