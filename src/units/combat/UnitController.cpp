#include "units/combat/UnitController.h"

#include <algorithm>

namespace lf {
namespace {

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

}  // namespace

void UnitController::Die() {
  Release();
  onDied.Raise(*this);
}

void UnitController::Remove() {
  onRemoved.Raise(*this);
  node().Destroy();
}

void UnitController::SetHealthRate(float rate) {
  injury_ = Clamp01(1.0f - rate);
  OnHealthUpdated();
}

void UnitController::RestoreHealthRate(float rate) {
  injury_ = Clamp01(injury_ - rate);
  OnHealthUpdated();
}

void UnitController::RestoreHealth(float value) {
  const float max = health();
  if (max <= 0.0f) return;  // a unit without health (a content error) cannot be healed
  injury_ = Clamp01(injury_ - value / max);
  OnHealthUpdated();
}

void UnitController::OnHealthUpdated() { onHealthUpdated.Raise(*this, 1.0f - injury_); }

void UnitController::AddInjury(float damage) {
  const float max = health();
  // Without positive health any blow is fatal, rather than a division by zero.
  injury_ = max > 0.0f ? Clamp01(injury_ + damage / max) : 1.0f;
}

void UnitController::SetInjury(float value) { injury_ = Clamp01(value); }

}  // namespace lf
