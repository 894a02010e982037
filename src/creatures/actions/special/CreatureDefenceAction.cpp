/*
 * Holds a guard for a drawn time. OnPerform raises the creature's block chance and sets the timer,
 * UpdateBehaviour keeps the creature turned to the hero until ready() lets it complete, and both
 * completion and release go through LowerGuard. Init has to run first, because the chance it
 * remembers is the base for raising as well as for restoring.
 */
#include "creatures/actions/special/CreatureDefenceAction.h"

#include "creatures/actions/ActionConfig.h"
#include "creatures/controller/CreatureController.h"
#include "creatures/view/CreatureView.h"
#include "creatures/view/KnownFields.h"
#include "hero/controller/HeroController.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"

namespace lf {

void CreatureDefenceAction::Configure(const ComponentConfig& config) {
  CreatureAction::Configure(config);
  CheckKnownFields(config.fields(), {"weight", "range", "time", "blockChance"});
  const JsonReader& f = config.fields();
  range = ReadRange(f, "range", range);
  time = ReadRange(f, "time", time);
  blockChance = action_config::NonNegative(f, "blockChance", blockChance);
}

void CreatureDefenceAction::Init(CreatureController& controller) {
  CreatureAction::Init(controller);
  baseBlockChance_ = controller.blockChance;
}

void CreatureDefenceAction::OnPerform() {
  CreatureController* creature = controller();
  if (!creature) return;
  // Assigned from the remembered base, not added to the current value, so a repeated perform does
  // not stack: base 0.1 and bonus 0.3 give 0.4 each time.
  creature->blockChance = blockChance + baseBlockChance_;
  if (const HeroController* target = hero()) {
    creature->Defend(target->position());
  } else if (CreatureView* creatureView = view()) {
    creatureView->Defend(true);
  }
  timer_ = time.random(runtime().random());
}

void CreatureDefenceAction::UpdateBehaviour(float /*deltaTime*/) {
  CreatureController* creature = controller();
  // While the creature is immobilized or the hero is dead the guard is not ended here, even when
  // the timer has run out.
  if (!creature || creature->immobilize() || !HeroAlive()) return;
  if (ready()) {
    Complete();
  } else {
    creature->Aim(hero()->position());
  }
}

void CreatureDefenceAction::LowerGuard() {
  if (CreatureController* creature = controller()) creature->blockChance = baseBlockChance_;
  if (CreatureView* creatureView = view()) creatureView->Defend(false);
}

void CreatureDefenceAction::OnComplete() { LowerGuard(); }

void CreatureDefenceAction::Release() { LowerGuard(); }

}  // namespace lf
