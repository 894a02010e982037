// What an NPC does: the base does nothing; citizens idle, walk and talk (CitizenDefaultBehaviour).
#pragma once

#include "platform/scene/Component.h"
#include "npcs/NpcController.h"
#include "platform/scene/Weak.h"

namespace lf {

class Node;


class NpcBehaviour : public Component {
 public:
  virtual void Init(NpcController& controller) { controller_ = &controller; }
  // The hero starts talking (before the hero's dialog event).
  virtual void Dialog(Node& /*hero*/) {}
  // The hero's dialog did not open after Dialog (the speaker had nothing to say).
  virtual void DialogAborted() {}
  // The citizen serves the hero (an open trade or repair screen): it stands still facing the hero,
  // also past the end of the talk, until Resume.
  virtual void Hold(Node& /*hero*/) {}
  virtual void Resume() {}
  virtual void Release() {}

  NpcController* controller() const { return controller_.Get(); }

 protected:
  Weak<NpcController> controller_;
};

}  // namespace lf
