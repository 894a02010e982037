/*
 * Disables a creature's behaviour and drives one of its actions instead: Init performs the action
 * once, then Update polls it while it is in process and performs it again whenever it reports
 * ready. The creature's death releases the action and ends the driving for good.
 */
#include "dev/arena/ArenaActionDriver.h"

#include "creatures/actions/CreatureAction.h"
#include "creatures/controller/CreatureBehaviour.h"
#include "creatures/controller/CreatureController.h"
#include "platform/log/Log.h"

namespace lf {

bool ArenaActionDriver::Init(CreatureController& creature, const std::string& actionName) {
  Node* node = creature.node().Find("Actions/" + actionName);
  CreatureAction* action = node ? node->GetComponent<CreatureAction>() : nullptr;
  if (!action) {
    Log::Error("Arena: " + creature.node().name() + " has no action \"" + actionName + "\"");
    return false;
  }
  creature_ = &creature;
  action_ = action;
  if (CreatureBehaviour* behaviour = creature.behaviour.Get()) behaviour->SetEnabled(false);
  if (!action->initiated()) action->Init(creature);
  action->Perform(nullptr);
  return true;
}

void ArenaActionDriver::Update(float deltaTime) {
  CreatureController* creature = creature_.Get();
  CreatureAction* action = action_.Get();
  if (!creature || !action || released_) return;
  if (!creature->alive()) {
    // Set along with the release, so the guard above ends every later update and the action is not
    // released twice.
    released_ = true;
    action->Release();
    return;
  }
  if (action->inProcess()) {
    action->UpdateBehaviour(deltaTime);
  } else if (action->ready()) {
    action->Perform(nullptr);
  }
}

}  // namespace lf
