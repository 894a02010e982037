// Frame pacing against a fake clock.
#include "platform/window/FramePacer.h"

#include <gtest/gtest.h>

namespace lf {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

// The pacer gets its time and its sleep from the two lambdas in Pacer. Both capture this, so the
// FakeClock must stay in place and outlive the pacer made from it.
struct FakeClock {
  Clock::time_point now{};
  std::vector<Clock::time_point> sleeps;

  FramePacer Pacer(int rate) {
    return FramePacer(
        rate, [this] { return now; },
        [this](Clock::time_point until) {
          sleeps.push_back(until);
          // Sleeping jumps the clock to the deadline; max keeps a deadline already past from
          // turning time back.
          now = std::max(now, until);
        });
  }
};

TEST(FramePacerTest, WaitsOutTheRestOfEachFrame) {
  FakeClock clock;
  FramePacer pacer = clock.Pacer(50);  // 20 ms frames
  EXPECT_DOUBLE_EQ(pacer.WaitForNextFrame(), 0.02);
  clock.now += 5ms;  // a quick frame
  EXPECT_NEAR(pacer.WaitForNextFrame(), 0.02, 1e-9);
  ASSERT_EQ(clock.sleeps.size(), 1u);
  EXPECT_EQ(clock.sleeps[0], Clock::time_point{} + 20ms);
  // Deadlines follow a fixed grid: the clock stands at 39 ms, and the sleep ends at 40 ms, one
  // period after the last deadline.
  clock.now += 19ms;
  EXPECT_NEAR(pacer.WaitForNextFrame(), 0.02, 1e-9);
  EXPECT_EQ(clock.sleeps.back(), Clock::time_point{} + 40ms);
}

TEST(FramePacerTest, AfterASlowFrameRestartsTheScheduleInsteadOfRushing) {
  FakeClock clock;
  FramePacer pacer = clock.Pacer(50);
  pacer.WaitForNextFrame();
  clock.now += 75ms;  // a hitch of almost four frames
  EXPECT_NEAR(pacer.WaitForNextFrame(), 0.075, 1e-9);
  EXPECT_TRUE(clock.sleeps.empty());
  // The clock is at 76 ms and the sleep ends at 95, so the measured frame is 95 - 75 = 20 ms.
  clock.now += 1ms;
  // The next frame is due a whole period after the late one, not at once.
  EXPECT_NEAR(pacer.WaitForNextFrame(), 0.02, 1e-9);
  EXPECT_EQ(clock.sleeps.back(), Clock::time_point{} + 95ms);
}

TEST(FramePacerTest, WithoutATargetNeverWaits) {
  FakeClock clock;
  FramePacer pacer = clock.Pacer(0);
  EXPECT_DOUBLE_EQ(pacer.WaitForNextFrame(), 0.0);
  clock.now += 3ms;
  EXPECT_NEAR(pacer.WaitForNextFrame(), 0.003, 1e-9);
  pacer.SetTargetFrameRate(100);
  // Only one of the next two calls sleeps.
  clock.now += 1ms;
  pacer.WaitForNextFrame();
  clock.now += 1ms;
  pacer.WaitForNextFrame();
  EXPECT_EQ(clock.sleeps.size(), 1u) << "paced again once a target is set";
}

}  // namespace
}  // namespace lf
