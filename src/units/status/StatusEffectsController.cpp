#include "units/status/StatusEffectsController.h"

#include "units/combat/UnitController.h"

namespace lf {

void StatusEffectsController::Init(UnitController* controller, const std::vector<Data::StatusEffect>& data) {
  // The effects of an earlier Init end first (a stunned unit is unstunned), so none acts unseen.
  Release();
  controller_ = controller;
  effects_.clear();
  for (const Data::StatusEffect& saved : data) {
    if (auto effect = StatusEffect::Restore(saved, controller)) effects_.push_back(std::move(effect));
  }
}

void StatusEffectsController::AddEffect(const StatusEffectConfig& config) {
  if (config.type == StatusEffect::Type::None) return;
  for (auto& effect : effects_) {
    if (effect->type() == config.type) {
      effect->Init(config);
      return;
    }
  }
  auto effect = StatusEffect::Create(config.type, controller_.Get());
  if (!effect) return;
  // Appended before Init, so a handler that looks at the list during the stun sees it.
  StatusEffect& added = *effects_.emplace_back(std::move(effect));
  added.Init(config);
}

void StatusEffectsController::RemoveEffect(StatusEffect::Type type) {
  for (auto& effect : effects_) {
    if (effect->type() == type) effect->Release();
  }
}

void StatusEffectsController::Release() {
  for (auto& effect : effects_) {
    if (effect->active()) effect->Release();
  }
}

std::vector<Data::StatusEffect> StatusEffectsController::Save() const {
  std::vector<Data::StatusEffect> saved;
  saved.reserve(effects_.size());
  for (const auto& effect : effects_) saved.push_back(effect->Save());
  return saved;
}

const StatusEffect* StatusEffectsController::Active(StatusEffect::Type type) const {
  for (const auto& effect : effects_) {
    if (effect->type() == type && effect->active()) return effect.get();
  }
  return nullptr;
}

void StatusEffectsController::Tick(float deltaTime) {
  if (deltaTime <= 0.0f) return;
  // By index: a tick may kill the unit, whose death releases the effects (they stay in the list).
  for (std::size_t i = 0; i < effects_.size(); ++i) {
    StatusEffect& effect = *effects_[i];
    if (effect.active() && !effect.Update(deltaTime)) effect.Release();
  }
}

}  // namespace lf
