/*
 * Moves the creature in one jump to a point near the hero. OnPerform picks the point and starts
 * the cast; Teleport, the cast callback, plays the effect, relocates the creature, turns it to the
 * hero and completes. Completion draws the cooldown, also when no point was found.
 */
#include "creatures/actions/special/CreatureTeleportAction.h"

#include "creatures/controller/CreatureController.h"
#include "creatures/view/KnownFields.h"
#include "hero/controller/HeroController.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "presentation/effects/Effect.h"
#include "units/movement/Movement.h"

namespace lf {

void CreatureTeleportAction::Configure(const ComponentConfig& config) {
  CreatureAction::Configure(config);
  CheckKnownFields(config.fields(), {"weight", "range", "cooldown", "teleportEffect"});
  const JsonReader& f = config.fields();
  range = ReadRange(f, "range", range);
  cooldown = ReadRange(f, "cooldown", cooldown);
  teleportEffect = f.String("teleportEffect", teleportEffect);
}

void CreatureTeleportAction::OnPerform() {
  const HeroController* target = hero();
  // The point is fixed before the cast and not picked again, so it relates to where the hero stood
  // then, even if the hero moves on during the cast.
  if (!controller() || !target || !FindPointInRange(target->position(), range, destinaion_, -1.0f, 0.0f)) {
    Complete();
    return;
  }
  CastWith([this] { Teleport(); });
}

void CreatureTeleportAction::Teleport() {
  CreatureController* creature = controller();
  if (!creature) return;
  if (creature->alive()) {
    if (!teleportEffect.empty()) {
      // Placed before the jump, so the effect appears at the spot the creature leaves.
      Effect::Instantiate(runtime(), teleportEffect, creature->position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    if (Movement* movement = creature->movement.Get()) {
      movement->Relocate(destinaion_);
    } else {
      creature->SetPosition(destinaion_);
    }
    // Aimed after the jump, because the direction to the hero has to be taken from the new
    // position.
    if (const HeroController* target = hero()) creature->Aim(target->position());
  }
  Complete();
}

void CreatureTeleportAction::OnComplete() { timer_ = cooldown.random(runtime().random()); }

}  // namespace lf
