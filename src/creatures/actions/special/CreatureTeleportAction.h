// Teleporting to the hero's flank: at its cast event the creature jumps to a spawn point at the
// right distance from the hero, on the far side from where it stood.
#pragma once

#include <string>

#include "creatures/actions/CreatureAction.h"

namespace lf {

class CreatureTeleportAction : public CreatureAction {
 public:
  Range::Float range;
  Range::Float cooldown;
  std::string teleportEffect;  // effect template, may be empty

  void Configure(const ComponentConfig& config) override;

  const glm::vec3& destination() const { return destinaion_; }

 protected:
  // A point FindPointInRange(hero, range, −1, 0); none: Complete at once.
  void OnPerform() override;
  void OnComplete() override;

 private:
  void Teleport();

  glm::vec3 destinaion_{0.0f};
};

}  // namespace lf
