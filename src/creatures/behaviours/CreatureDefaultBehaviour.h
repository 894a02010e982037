// The decision maker of ordinary monsters: idle actions until the hero comes within aggroRange
// (checked every DELAY-th physics step, staggered by the bot's tick) or a scenario aggroes it, then
// aggro actions until it dies, with a drawn pause between two actions. Each blow taken freezes its
// decisions for `concussion` seconds (a new blow restarts the freeze).
#pragma once

#include "core/math/Range.h"
#include "creatures/behaviours/ActionList.h"
#include "creatures/controller/CreatureBehaviour.h"
#include "platform/events/Event.h"

namespace lf {

class CreatureAction;

class CreatureDefaultBehaviour : public CreatureBehaviour {
 public:
  float aggroRange = 0.0f;
  ActionList idleActions;
  ActionList aggroActions;
  Range::Float cooldown;
  float concussion = 1.0f;  // 0 or less: blows do not freeze it

  // Every action of both lists is initialised (in list order), blows are followed when concussion
  // is positive, and the first pause is drawn.
  void Init(CreatureController& controller) override;
  // Disabled, the current action released, and what the actions bound to others ended.
  void Release() override;
  // Final: the current action is released (not completed), an aggro action chosen, the aggro sound.
  void Aggro(HeroController* target) override;

  CreatureAction* action() const { return action_.Get(); }
  HeroController* target() const { return target_.Get(); }
  bool aggroed() const { return aggroed_; }
  float timer() const { return timer_; }
  float concussionTimer() const { return concussionTimer_; }

  void Configure(const ComponentConfig& config) override;

 protected:
  void Update(float deltaTime) override;
  void FixedUpdate(float fixedDeltaTime) override;

 private:
  // RamdomizeAction: no pause while an action runs; the weighted choice, else another pause.
  void RamdomizeAction(const ActionList& list);
  void OnActionComplete();

  Weak<HeroController> target_;
  bool aggroed_ = false;  // stays set even when the hero's object goes
  Weak<CreatureAction> action_;
  float timer_ = 0.0f;
  float concussionTimer_ = 0.0f;
  Subscription hit_;
};

}  // namespace lf
