// Holds the loop to a target frame rate and measures each frame's length.
#pragma once

#include <chrono>
#include <functional>

namespace lf {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  using Now = std::function<Clock::time_point()>;
  using SleepUntil = std::function<void(Clock::time_point)>;

  // targetFrameRate <= 0: never waits. The clock functions are for tests; by default the steady
  // clock and the thread's sleep.
  explicit FramePacer(int targetFrameRate = 60, Now now = {}, SleepUntil sleepUntil = {});

  void SetTargetFrameRate(int framesPerSecond);
  int targetFrameRate() const { return targetFrameRate_; }

  // Waits until the next frame is due and returns the seconds since the previous call (the
  // first call returns one target period, or 0 without a target). After a slow frame it does not
  // rush to catch up: the schedule restarts from now, so frames never come in bursts.
  double WaitForNextFrame();

 private:
  int targetFrameRate_ = 0;
  Now now_;
  SleepUntil sleepUntil_;
  Clock::time_point due_{};
  Clock::time_point previous_{};
  bool started_ = false;
};

}  // namespace lf
