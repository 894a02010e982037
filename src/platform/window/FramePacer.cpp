// Frame pacing.
#include "platform/window/FramePacer.h"

#include <thread>

namespace lf {

// Empty functions are replaced by the real clock and sleep, so WaitForNextFrame can call both
// without checking.
FramePacer::FramePacer(int targetFrameRate, Now now, SleepUntil sleepUntil)
    : targetFrameRate_(targetFrameRate), now_(std::move(now)), sleepUntil_(std::move(sleepUntil)) {
  if (!now_) now_ = [] { return Clock::now(); };
  if (!sleepUntil_) sleepUntil_ = [](Clock::time_point when) { std::this_thread::sleep_until(when); };
}

void FramePacer::SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

double FramePacer::WaitForNextFrame() {
  const bool paced = targetFrameRate_ > 0;
  const auto period = paced ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate_))
                            : Clock::duration::zero();
  // The first call has no earlier frame to measure from, so it only starts the schedule and does
  // not wait.
  if (!started_) {
    started_ = true;
    previous_ = now_();
    due_ = previous_ + period;
    return std::chrono::duration<double>(period).count();
  }
  if (paced) {
    if (now_() < due_) sleepUntil_(due_);
  }
  // Read again after the sleep, so the wait counts in the returned delta. With a 10 ms period and
  // due_ at 100 ms, waking at 104 makes the next frame due at 110, which absorbs the small delay;
  // waking at 115 restarts the schedule at 125.
  const Clock::time_point now = now_();
  // More than a whole period late: start the schedule again from now instead of hurrying.
  due_ = (now - due_ > period) ? now + period : due_ + period;
  const double delta = std::chrono::duration<double>(now - previous_).count();
  previous_ = now;
  return delta;
}

}  // namespace lf
