// Frame and physics-step times. A time scale of 0 stops every scaled timer; screens use unscaled time.
#pragma once

#include <cstdint>

namespace lf {

struct Time {
  static constexpr float FIXED_DELTA_TIME = 0.02f;
  // The longest scaled frame time taken in one frame, so a stall does not fire a burst of steps.
  static constexpr float MAX_DELTA_TIME = 0.1f;

  float timeScale = 1.0f;
  float deltaTime = 0.0f;          // scaled time of this frame
  float unscaledDeltaTime = 0.0f;  // real time of this frame
  float fixedDeltaTime = FIXED_DELTA_TIME;
  double time = 0.0;               // scaled time since start
  double unscaledTime = 0.0;
  std::int64_t frameCount = 0;
  std::int64_t fixedStepCount = 0;
};

}  // namespace lf
