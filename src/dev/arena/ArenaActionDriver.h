// For inspecting one creature action in the arena (`--action NAME`): the creature's own decisions
// are switched off and the action at "Actions/NAME" is performed straight away, then again each
// time it has completed and cooled down. A creature without that action keeps its behaviour.
#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class CreatureAction;
class CreatureController;

class ArenaActionDriver : public Component {
 public:
  // False (logged, nothing changed) when the creature has no action of that name.
  bool Init(CreatureController& creature, const std::string& actionName);

 protected:
  void Update(float deltaTime) override;

 private:
  Weak<CreatureController> creature_;
  Weak<CreatureAction> action_;
  bool released_ = false;
};

}  // namespace lf
