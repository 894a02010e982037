// The status effects of one unit: at most one of each type, ticked every frame, saved into and
// restored from the unit's Data::StatusEffect list. Effects are never taken out of the list: an
// effect that ran out waits, inactive, to be refreshed by the next AddEffect of its type.
#pragma once

#include <memory>
#include <vector>

#include "core/data/Data.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"
#include "units/status/StatusEffect.h"

namespace lf {

class UnitController;

class StatusEffectsController : public Component {
 public:
  // Binds the unit and re-creates the saved effects in order (Stun, Heal and Poison entries; others
  // and unreadable ones are skipped) without initialising them: a saved stun only runs out.
  void Init(UnitController* controller, const std::vector<Data::StatusEffect>& data = {});
  // Nothing for None. An effect of that type already in the list (active or not) is re-initialised
  // with config (a refresh, nothing adds up); otherwise a new one is created, initialised, appended.
  void AddEffect(const StatusEffectConfig& config);
  // Releases every effect of that type.
  void RemoveEffect(StatusEffect::Type type);
  // Releases every active effect (a stunned unit is unstunned).
  void Release();
  // One entry per effect, active or not, in list order.
  std::vector<Data::StatusEffect> Save() const;

  const std::vector<std::unique_ptr<StatusEffect>>& effects() const { return effects_; }
  // The effect of that type when it is active, else nothing.
  const StatusEffect* Active(StatusEffect::Type type) const;

  // Ticks the effects with dt (nothing when dt is 0): Update on each active one, Release on each
  // that ran out.
  void Tick(float deltaTime);

 protected:
  void Update(float deltaTime) override { Tick(deltaTime); }

 private:
  std::vector<std::unique_ptr<StatusEffect>> effects_;
  Weak<UnitController> controller_;
};

}  // namespace lf
