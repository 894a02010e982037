/*
 * Keeps a unit's health as an injury fraction, from 0 for unhurt to 1 for dead, and applies blows
 * and healing to it. Amounts in health points are divided by health() first, while rates apply
 * directly. A blow passes through checks, then injury, then either death or the push, effect and
 * view reaction. Listeners are told through onHealthUpdated, onDied and onRemoved.
 */
#include "units/combat/UnitController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "units/movement/Movement.h"
#include "units/unit_view/UnitView.h"

namespace lf {
namespace {

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void UnitController::Die() {
  Release();
  onDied.Raise(*this);
}

void UnitController::Remove() {
  // Raised before Destroy, so handlers still get a unit whose node has not been told to go.
  onRemoved.Raise(*this);
  node().Destroy();
}

void UnitController::SetHealthRate(float rate) {
  // Clamping does not remove a NaN: it would stay in injury_, and every later comparison with 1
  // would fail, leaving a unit that no blow could kill.
  if (!std::isfinite(rate)) {
    Log::Info("Health rate of " + node().name() + " is not a number; ignored");
    return;
  }
  // Health and injury are complements: a rate of 0.75 stores 0.25. Die is not called here, even
  // for a rate of 0.
  injury_ = Clamp01(1.0f - rate);
  OnHealthUpdated();
}

void UnitController::RestoreHealthRate(float rate) {
  if (!std::isfinite(rate) || rate < 0.0f) {
    Log::Info("Health restored to " + node().name() + " is negative or not a number; ignored");
    return;
  }
  injury_ = Clamp01(injury_ - rate);
  OnHealthUpdated();
}

void UnitController::RestoreHealth(float value) {
  const float max = health();
  if (max <= 0.0f) return;  // a unit without health (a content error) cannot be healed
  if (!std::isfinite(value) || value < 0.0f) {
    Log::Info("Health restored to " + node().name() + " is negative or not a number; ignored");
    return;
  }
  // With health 200 and an injury of 0.6, restoring 50 points takes off 0.25 and leaves 0.35;
  // healing beyond full stops at 0.
  injury_ = Clamp01(injury_ - value / max);
  OnHealthUpdated();
}

void UnitController::BindParts(Movement* movement, UnitView* view) {
  movementPart_ = movement;
  viewPart_ = view;
}

glm::vec3 UnitController::BlowDirection(const Damage& blow) const {
  glm::vec3 direction = position() - blow.point;
  // Height is dropped so that a blow from above or below pushes the unit along the ground only.
  direction.y = 0.0f;
  return direction;
}

UnitController::BlowResult UnitController::ReceiveBlow(const Damage& blow, float value, bool blocked) {
  if (!alive()) return BlowResult::Ignored;
  if (!std::isfinite(value) || !std::isfinite(blow.force) || !Finite(blow.point)) {
    Log::Info("Blow of a value, point or force that is not a number ignored by " + node().name());
    return BlowResult::Ignored;
  }
  value = std::max(value, 0.0f);  // a blow never heals
  const glm::vec3 direction = BlowDirection(blow);
  // Normalizing a zero vector would give NaN, so a blow from the unit's own spot pushes nowhere.
  const glm::vec3 unit = Movement::IsZero(direction) ? glm::vec3(0.0f) : glm::normalize(direction);
  if (blocked) {
    if (UnitView* view = viewPart()) view->Block();
    // A blocked blow pushes with unit strength, whatever its force, and brings no injury or
    // effect.
    if (Movement* movement = movementPart()) movement->Push(unit);
    return BlowResult::Blocked;
  }
  AddInjury(value);
  // Checked before the push, effect and hit reaction, so a fatal blow skips all three and the
  // health update, and reports only through Die.
  if (injury_ >= 1.0f) {
    Die();
    return BlowResult::Killed;
  }
  if (Movement* movement = movementPart()) movement->Push(unit * blow.force);
  if (blow.effect.type != StatusEffectType::None) AddEffect(blow.effect);
  // The effect's handlers (a stun) may have run: the unit is still alive here, it took no damage.
  if (UnitView* view = viewPart()) view->Hit(value, direction, blow.critical);
  OnHealthUpdated();
  return BlowResult::Injured;
}

UnitController::BlowResult UnitController::ReceiveInjury(float value) {
  if (!alive()) return BlowResult::Ignored;
  if (!std::isfinite(value)) {
    Log::Info("Blow of a value that is not a number ignored by " + node().name());
    return BlowResult::Ignored;
  }
  AddInjury(std::max(value, 0.0f));
  if (injury_ >= 1.0f) {
    Die();
    return BlowResult::Killed;
  }
  // An injury has no source point, so the unit's own forward stands in for the blow's direction.
  // There is no push or effect either.
  if (UnitView* view = viewPart()) view->Hit(value, forward(), false);
  OnHealthUpdated();
  return BlowResult::Injured;
}

void UnitController::OnHealthUpdated() { onHealthUpdated.Raise(*this, 1.0f - injury_); }

// Damage is scaled by the unit's health: 20 points against 80 add 0.25. The sum stops at 1, which
// the callers test for death.
void UnitController::AddInjury(float damage) {
  const float max = health();
  // Without positive health any blow is fatal, rather than a division by zero.
  injury_ = max > 0.0f ? Clamp01(injury_ + damage / max) : 1.0f;
}

void UnitController::SetInjury(float value) { injury_ = Clamp01(value); }

}  // namespace lf
