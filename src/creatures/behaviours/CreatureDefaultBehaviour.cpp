/*
 * Runs a monster's decisions as a chain of pauses and actions: Update counts a pause down and
 * draws an action, and the action's completion callback draws the next pause. A positive timer_
 * means a pause is running, and while an action is performed timer_ stays at 0. The physics step
 * merely looks for a hero near enough and hands over to Aggro, which switches the drawing from the
 * idle list to the aggro list. Both update methods do nothing useful until Init has stored the
 * controller.
 */
#include "creatures/behaviours/CreatureDefaultBehaviour.h"

#include <glm/geometric.hpp>

#include "creatures/actions/CreatureAction.h"
#include "creatures/controller/CreatureController.h"
#include "creatures/view/CreatureView.h"
#include "creatures/view/KnownFields.h"
#include "hero/controller/HeroController.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"

namespace lf {

void CreatureDefaultBehaviour::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  CheckKnownFields(f, {"aggroRange", "idleActions", "aggroActions", "cooldown", "concussion"});
  aggroRange = f.Float("aggroRange", aggroRange);
  if (aggroRange < 0.0f) f.FieldError("aggroRange", "must not be negative");
  idleActions.Read(f, "idleActions");
  aggroActions.Read(f, "aggroActions");
  if (f.Has("cooldown")) cooldown = Range::Float::Read(f.Object("cooldown"));
  if (cooldown.max < cooldown.min) f.FieldError("cooldown", "max must not be below min");
  concussion = f.Float("concussion", concussion);
}

void CreatureDefaultBehaviour::Init(CreatureController& controller) {
  CreatureBehaviour::Init(controller);
  for (ActionList* list : {&idleActions, &aggroActions}) {
    for (const std::string& path : list->Resolve(controller.node())) {
      Log::Info("No creature action at " + path + " of " + controller.node().name());
    }
  }
  for (const ActionList* list : {&idleActions, &aggroActions}) {
    for (const Weak<CreatureAction>& entry : list->actions) {
      if (CreatureAction* action = entry.Get()) action->Init(controller);
    }
  }
  hit_.Reset();
  if (concussion > 0.0f) {
    // Each blow sets the full freeze again instead of adding to it: with concussion 1 and 0.4 s
    // left, another blow makes it 1 s, not 1.4 s.
    hit_ = controller.onHit.Subscribe([this](CreatureController&, const Damage&) { concussionTimer_ = concussion; });
  }
  timer_ = cooldown.random(runtime().random());
}

void CreatureDefaultBehaviour::Release() {
  // Disabled first, so no update can choose a new action while the current one is being released.
  SetEnabled(false);
  hit_.Reset();
  if (CreatureAction* current = action_.Get()) current->Release();
  action_ = nullptr;
  for (const ActionList* list : {&idleActions, &aggroActions}) list->ReleaseBindings();
}

void CreatureDefaultBehaviour::Aggro(HeroController* target) {
  target_ = target;
  // A null target is stored but does not aggro: the idle action keeps running.
  if (!target) return;
  aggroed_ = true;
  if (CreatureAction* current = action_.Get()) current->Release();
  action_ = nullptr;
  RamdomizeAction(aggroActions);
  if (CreatureController* creature = controller()) {
    if (CreatureView* creatureView = creature->view.Get()) creatureView->Aggro();
  }
}

void CreatureDefaultBehaviour::FixedUpdate(float /*fixedDeltaTime*/) {
  // GetTick comes before the other checks because each call advances the counter; that keeps the
  // creature's place in the staggering.
  if (!GetTick(DELAY)) return;
  if (aggroed_) return;
  CreatureController* creature = controller();
  HeroController* target = hero();
  if (!creature || !target || !target->alive()) return;
  if (glm::distance(creature->position(), target->position()) < aggroRange) Aggro(target);
}

void CreatureDefaultBehaviour::Update(float deltaTime) {
  if (!controller()) return;  // not initialised yet
  if (concussionTimer_ > 0.0f) {
    // The freeze holds back both the running action and the pause. With concussion 1 and frames of
    // 0.25 s, four updates are skipped and the fifth carries on.
    concussionTimer_ -= deltaTime;
    return;
  }
  if (CreatureAction* current = action_.Get()) current->UpdateBehaviour(deltaTime);
  if (timer_ > 0.0f) {
    timer_ -= deltaTime;
    if (timer_ <= 0.0f) RamdomizeAction(aggroed_ ? aggroActions : idleActions);
  }
}

void CreatureDefaultBehaviour::RamdomizeAction(const ActionList& list) {
  timer_ = 0.0f;
  if (CreatureAction* chosen = list.Choose(runtime().random())) {
    // Stored before Perform, so an action that completes inside the call has its entry cleared by
    // OnActionComplete and not set again afterwards.
    action_ = chosen;
    chosen->Perform([this] { OnActionComplete(); });
    return;
  }
  timer_ = cooldown.random(runtime().random());
}

void CreatureDefaultBehaviour::OnActionComplete() {
  action_ = nullptr;
  timer_ = cooldown.random(runtime().random());
}

}  // namespace lf
