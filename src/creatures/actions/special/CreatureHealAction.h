// Healing at the cast event: `count` portions of `hitPointsRate` × maximum health, at once for a
// single portion (or without a status-effects controller), else as a heal over `time` seconds.
#pragma once

#include <string>

#include "creatures/actions/CreatureAction.h"

namespace lf {

class CreatureHealAction : public CreatureAction {
 public:
  float time = 0.0f;
  float hitPointsRate = 0.0f;
  int count = 0;
  Range::Float cooldown;
  std::string sound;

  void Configure(const ComponentConfig& config) override;

 protected:
  void OnPerform() override;
  void OnComplete() override;

 private:
  void Heal();

  float hitPoints_ = 0.0f;  // one portion
};

}  // namespace lf
