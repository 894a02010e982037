// Stable handle of a collider in a PhysicsWorld; a removed collider's handle never matches again.
#pragma once

#include <cstdint>

namespace lf {

struct ColliderId {
  static constexpr std::uint32_t INVALID_INDEX = 0xFFFFFFFFu;

  std::uint32_t index = INVALID_INDEX;
  // Starts at 1 in a live slot, so a default-made id matches nothing.
  std::uint32_t generation = 0;

  bool valid() const { return index != INVALID_INDEX; }
  friend bool operator==(ColliderId, ColliderId) = default;
};

}  // namespace lf
