// Standing still for a drawn time.
#pragma once

#include "creatures/actions/CreatureAction.h"

namespace lf {

class CreatureIdleAction : public CreatureAction {
 public:
  Range::Float time;  // how long to stand

  // Every frame, even while immobilised: once the idle time (the cooldown timer) is over, Complete.
  void UpdateBehaviour(float deltaTime) override;
  void Configure(const ComponentConfig& config) override;

 protected:
  // Stop; timer = a draw from time.
  void OnPerform() override;
};

}  // namespace lf
