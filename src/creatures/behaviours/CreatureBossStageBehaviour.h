// The decision maker of bosses: it roars, then fights with the actions of its current stage; when
// an action completes and the boss has lost more than a later stage's `progress`, that stage begins
// (its speed, its actions, the scenario's progress, another roar), at most one stage per action.
#pragma once

#include <vector>

#include "core/math/Range.h"
#include "creatures/behaviours/ActionList.h"
#include "creatures/controller/CreatureBehaviour.h"
#include "platform/events/Event.h"

namespace lf {

class CreatureAction;

class CreatureBossStageBehaviour : public CreatureBehaviour {
 public:
  struct Stage {
    float speed = 0.0f;
    float progress = 0.0f;  // the stage may begin once more than this fraction of health is lost
    Range::Float cooldown;
    ActionList actions;
  };

  std::vector<Stage> stages;  // must not be empty

  // Stage 0 begins, the end of each emotion chooses an action (while alive), and the first roar.
  void Init(CreatureController& controller) override;
  void Release() override;

  int stageIndex() const { return stageIndex_; }
  CreatureAction* action() const { return action_.Get(); }
  float timer() const { return timer_; }

  void Configure(const ComponentConfig& config) override;

 protected:
  void Update(float deltaTime) override;

 private:
  void BeginStage(int index);
  void RamdomizeAction();
  void OnActionComplete();
  void Roar();

  int stageIndex_ = 0;
  Weak<CreatureAction> action_;
  float timer_ = 0.0f;
  Subscription emotion_;
};

}  // namespace lf
