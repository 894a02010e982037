/*
 * Stops the creature and uses the base timer as the length of the pause: OnPerform draws it, the
 * base class counts it down, and UpdateBehaviour completes when it runs out.
 */
#include "creatures/actions/CreatureIdleAction.h"

#include "creatures/controller/CreatureController.h"
#include "creatures/view/KnownFields.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"

namespace lf {

void CreatureIdleAction::Configure(const ComponentConfig& config) {
  CreatureAction::Configure(config);
  CheckKnownFields(config.fields(), {"weight", "time"});
  time = ReadRange(config.fields(), "time", time);
}

void CreatureIdleAction::OnPerform() {
  if (CreatureController* creature = controller()) creature->Stop();
  // A draw of 0 completes at the next UpdateBehaviour.
  timer_ = time.random(runtime().random());
}

void CreatureIdleAction::UpdateBehaviour(float /*deltaTime*/) {
  if (ready()) Complete();
}

}  // namespace lf
