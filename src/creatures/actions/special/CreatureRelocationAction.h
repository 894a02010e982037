// A walk to another spot of the room: a spawn point at a distance in `range` from the creature.
#pragma once

#include "creatures/actions/CreatureAction.h"

namespace lf {

class CreatureRelocationAction : public CreatureAction {
 public:
  Range::Float cooldown;
  Range::Float range;

  void UpdateBehaviour(float deltaTime) override;
  // Stop, then the base release.
  void Release() override;
  void Configure(const ComponentConfig& config) override;

  const glm::vec3& destination() const { return destination_; }

 protected:
  // A point FindPointInRange(own position, range, −1, 1) to walk to; none: Complete at once.
  void OnPerform() override;
  void OnComplete() override;

 private:
  glm::vec3 destination_{0.0f};
};

}  // namespace lf
