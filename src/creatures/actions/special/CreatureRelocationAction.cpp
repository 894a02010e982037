/*
 * Walks the creature to a point picked once per perform. OnPerform stores the point in
 * destination_ and gives the first move order; UpdateBehaviour repeats the order if the movement
 * is heading elsewhere and completes on arrival. Completion stops the creature and draws the
 * cooldown, also when no point was found.
 */
#include "creatures/actions/special/CreatureRelocationAction.h"

#include <glm/geometric.hpp>

#include "creatures/controller/CreatureController.h"
#include "creatures/view/KnownFields.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "units/movement/Movement.h"

namespace lf {

namespace {
// Serves both as the arrival radius and as the tolerance when comparing two destinations.
constexpr float ARRIVED = 0.25f;
}

void CreatureRelocationAction::Configure(const ComponentConfig& config) {
  CreatureAction::Configure(config);
  CheckKnownFields(config.fields(), {"weight", "cooldown", "range"});
  const JsonReader& f = config.fields();
  cooldown = ReadRange(f, "cooldown", cooldown);
  range = ReadRange(f, "range", range);
}

void CreatureRelocationAction::OnPerform() {
  CreatureController* creature = controller();
  if (!creature || !FindPointInRange(creature->position(), range, destination_, -1.0f, 1.0f)) {
    Complete();
    return;
  }
  creature->Move(destination_);
}

void CreatureRelocationAction::UpdateBehaviour(float /*deltaTime*/) {
  CreatureController* creature = controller();
  if (!creature || creature->immobilize()) return;
  const Movement* movement = creature->movement.Get();
  // Without a movement component the creature's own position stands in, so the move order is
  // repeated until the creature is within the arrival radius.
  const glm::vec3 current = movement ? movement->destination() : creature->position();
  // Tells a changed goal from an unfinished walk: if the movement was sent more than the tolerance
  // away from destination_, the order is given again; otherwise only the creature's own distance
  // decides.
  if (glm::distance(current, destination_) >= ARRIVED) {
    creature->Move(destination_);
  } else if (glm::distance(creature->position(), destination_) < ARRIVED) {
    Complete();
  }
}

void CreatureRelocationAction::OnComplete() {
  if (CreatureController* creature = controller()) creature->Stop();
  timer_ = cooldown.random(runtime().random());
}

void CreatureRelocationAction::Release() {
  // A release can come before the arrival, so the walk is stopped here as well.
  if (CreatureController* creature = controller()) creature->Stop();
  CreatureAction::Release();
}

}  // namespace lf
