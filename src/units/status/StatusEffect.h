// Timed conditions on a unit: the base (a countdown), the stun, and the heal and poison that tick
// `count` times over their `time`. Saved as Data::StatusEffect: the type and a JSON text of the
// effect's own numbers ("time", "timer", and for heal and poison "value", "count", "cooldown");
// the unit is never written, a loaded effect is bound to the unit that loads it.
#pragma once

#include <memory>
#include <optional>

#include "core/data/Data.h"
#include "platform/json/Json.h"
#include "platform/scene/Weak.h"
#include "units/combat/StatusEffectConfig.h"

namespace lf {

class UnitController;

class StatusEffect {
 public:
  using Type = StatusEffectType;

  virtual ~StatusEffect() = default;

  // A new effect of a type (Stun, Heal or Poison) acting on controller; nothing for other types.
  static std::unique_ptr<StatusEffect> Create(Type type, UnitController* controller);
  // Re-creates a saved effect bound to controller, without Init (a restored stun does not stun
  // again, it only counts down). Nothing for other types or a text that does not parse.
  static std::unique_ptr<StatusEffect> Restore(const Data::StatusEffect& saved, UnitController* controller);

  virtual bool active() const { return timer > 0.0f; }
  virtual Type type() const { return Type::None; }
  // time = timer = config.time (0 when it is not a positive finite number: the effect ends at once).
  virtual void Init(const StatusEffectConfig& config);
  // timer −= deltaTime; true while it stays above 0.
  virtual bool Update(float deltaTime);
  // timer = 0.
  virtual void Release();
  Data::StatusEffect Save() const;

  float time = 0.0f;
  float timer = 0.0f;
  Weak<UnitController> controller;

 protected:
  virtual void Write(Json& json) const;
  virtual void Read(const Json& json);
};

class StunEffect : public StatusEffect {
 public:
  Type type() const override { return Type::Stun; }
  // The base, then the unit is stunned; a stun that ends at once stuns nobody (and ends a running one).
  void Init(const StatusEffectConfig& config) override;
  // timer = 0, then the unit is unstunned.
  void Release() override;
};

// Heal and poison: exactly `count` ticks, one every time / count seconds, the first one interval
// after the start and the last in the frame the timer runs out, at any frame rate.
class TickingEffect : public StatusEffect {
 public:
  void Init(const StatusEffectConfig& config) override;
  // The base Update, then every tick due by the time elapsed is applied (several in one long
  // frame; all that are left in the frame the timer runs out), while the unit lives.
  bool Update(float deltaTime) override;

  float value = 0.0f;
  int count = 0;
  float cooldown = 0.0f;  // time to the next tick (kept for the save form)
  int ticks() const { return ticks_; }

 protected:
  virtual void Tick(UnitController& unit) = 0;
  void Write(Json& json) const override;
  void Read(const Json& json) override;
  float interval() const;

 private:
  int TicksDue(bool running) const;

  int ticks_ = 0;  // ticks given since Init
};

class HealEffect : public TickingEffect {
 public:
  Type type() const override { return Type::Heal; }

 protected:
  void Tick(UnitController& unit) override;  // RestoreHealth(value)
};

class PoisonEffect : public TickingEffect {
 public:
  Type type() const override { return Type::Poison; }

 protected:
  void Tick(UnitController& unit) override;  // Hit(value): the float blow, so only units that take it suffer
};

}  // namespace lf
