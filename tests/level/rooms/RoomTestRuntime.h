// A runtime for room tests: the shipped content, every component type, and the services on
// their null back ends.
#pragma once

#include "dev/roompreview/RoomPreviewController.h"
#include "level/rooms/DungeonDataProvider.h"
#include "presentation/animations/ElementAnimation.h"
#include "support/GameTestRuntime.h"

namespace lf::test {

class RoomTestRuntime : public GameTestRuntime {
 public:
  explicit RoomTestRuntime(std::uint64_t seed = 7) : GameTestRuntime(Options{seed, nullptr, {}}) {}
};

}  // namespace lf::test
