#include "creatures/controller/BotBehaviour.h"

#include "platform/scene/Runtime.h"

namespace lf {

namespace {

// The bots' staggering counter of one game.
struct BotTicks {
  std::uint32_t offset = 0;
};

}  // namespace

std::uint32_t BotBehaviour::offsetTick(Runtime& runtime) { return runtime.Shared<BotTicks>().offset; }

// Per runtime rather than per program: a second game in the same process (a new game from the
// menu, seeded games side by side) staggers its bots as a fresh process would.
void BotBehaviour::Start() { tick_ = runtime().Shared<BotTicks>().offset++; }

bool BotBehaviour::GetTick(int delay) {
  const bool due = delay > 0 && tick_ % static_cast<std::uint32_t>(delay) == 0;
  ++tick_;
  return due;
}

}  // namespace lf
