/*
 * Remembers the creature and asks it for the hero on each call, giving null once the creature is
 * gone.
 */
#include "creatures/controller/CreatureBehaviour.h"

#include "creatures/controller/CreatureController.h"

namespace lf {

void CreatureBehaviour::Init(CreatureController& controller) { controller_ = &controller; }

HeroController* CreatureBehaviour::hero() const {
  CreatureController* creature = controller_.Get();
  return creature ? creature->hero() : nullptr;
}

}  // namespace lf
