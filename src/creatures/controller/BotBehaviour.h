// The common base of the computer-controlled characters' decision makers: a per-bot step counter
// whose starting values are handed out in turn, so that periodic checks of bots started one after
// another fall on different physics steps.
#pragma once

#include <cstdint>

#include "platform/scene/Component.h"

namespace lf {
class Runtime;
}

namespace lf {

class BotBehaviour : public Component {
 public:
  // True when tick modulo delay is 0 (the value before the increment); tick grows by 1 each call.
  bool GetTick(int delay);
  std::uint32_t tick() const { return tick_; }

  // The next starting value, shared by every bot of the game (of the runtime).
  static std::uint32_t offsetTick(Runtime& runtime);

 protected:
  // tick = offsetTick, then offsetTick += 1.
  void Start() override;

 private:
  std::uint32_t tick_ = 0;
};

}  // namespace lf
