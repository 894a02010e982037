#include "creatures/controller/BotBehaviour.h"

namespace lf {

void BotBehaviour::Start() { tick_ = offsetTick_++; }

bool BotBehaviour::GetTick(int delay) {
  const bool due = delay > 0 && tick_ % static_cast<std::uint32_t>(delay) == 0;
  ++tick_;
  return due;
}

}  // namespace lf
