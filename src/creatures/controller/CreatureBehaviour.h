// The decision maker of one creature: the base of the default (monster) and boss behaviours. It is
// started by the creature's Init, stopped by its Release, and may be aggroed by room scenarios.
#pragma once

#include "creatures/controller/BotBehaviour.h"
#include "platform/scene/Weak.h"

namespace lf {

class CreatureController;
class HeroController;

class CreatureBehaviour : public BotBehaviour {
 public:
  static constexpr int DELAY = 10;  // physics steps between two aggro checks

  // Stores the controller.
  virtual void Init(CreatureController& controller);
  virtual void Release() {}
  virtual void Aggro(HeroController* /*target*/) {}

  CreatureController* controller() const { return controller_.Get(); }

 protected:
  // The hero in the creature's room, or nothing.
  HeroController* hero() const;

  Weak<CreatureController> controller_;
};

}  // namespace lf
