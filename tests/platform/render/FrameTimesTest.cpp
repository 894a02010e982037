// Frame-time statistics and the automatic render scale that follows them.
#include "platform/render/FrameTimes.h"

#include <gtest/gtest.h>

#include "platform/render/RenderScaleController.h"

namespace lf {
namespace {

TEST(FrameTimesTest, PercentilesUseTheNearestRank) {
  struct Case {
    std::vector<double> values;
    double share;
    double expected;
  };
  const std::vector<double> hundred = [] {
    std::vector<double> values;
    for (int i = 100; i >= 1; --i) values.push_back(i);  // unsorted on purpose
    return values;
  }();
  const Case cases[] = {
      {{}, 0.5, 0.0},       {{7}, 0.99, 7.0},      {{1, 2, 3, 4}, 0.5, 2.0}, {hundred, 0.5, 50.0},
      {hundred, 0.99, 99.0}, {hundred, 1.0, 100.0}, {hundred, 0.0, 1.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Percentile(c.values, c.share), c.expected) << c.values.size() << " values at " << c.share;
  }
}

TEST(FrameTimesTest, WholeRunAndTheLastSecond) {
  FrameTimes times(1.0);
  for (int i = 0; i < 98; ++i) times.Add(10.0, 2.0);
  times.Add(40.0, 4.0);
  times.Add(500.0, 4.0);  // one long hitch
  const FrameTimeSummary whole = times.Whole();
  EXPECT_EQ(whole.frames, 100u);
  EXPECT_DOUBLE_EQ(whole.medianMs, 10.0);
  EXPECT_DOUBLE_EQ(whole.p99Ms, 40.0);
  EXPECT_DOUBLE_EQ(whole.worstMs, 500.0);
  EXPECT_DOUBLE_EQ(whole.logicMs, (98 * 2.0 + 8.0) / 100.0);

  // The last second: the 500 ms frame and the frames just before it that fit in the rest.
  const FrameTimeSummary recent = times.Recent();
  EXPECT_EQ(recent.frames, 2u + 46u);
  EXPECT_DOUBLE_EQ(recent.worstMs, 500.0);
  times.Add(2000.0, 1.0);  // longer than the window: it alone is the last second
  EXPECT_EQ(times.Recent().frames, 1u);
  EXPECT_EQ(FrameTimes().Whole().frames, 0u);
}

TEST(RenderScaleControllerTest, LowersWhenOverBudgetAndRaisesOnlyAfterSustainedHeadroom) {
  RenderScaleConfig config;
  config.windowFrames = 4;
  config.raiseWindows = 3;
  config.minScale = 0.5f;
  config.startScale = 1.0f;
  RenderScaleController controller(config);
  const auto feed = [&](double ms, int frames) {
    bool changed = false;
    for (int i = 0; i < frames; ++i) changed = controller.AddFrame(ms) || changed;
    return changed;
  };
  EXPECT_FALSE(feed(16.0, 3));  // a window is not full yet
  EXPECT_TRUE(feed(20.0, 1));   // over 90 % of the budget: one step down
  EXPECT_FLOAT_EQ(controller.scale(), 0.875f);
  EXPECT_TRUE(feed(40.0, 4));  // far over: two steps
  EXPECT_FLOAT_EQ(controller.scale(), 0.625f);
  EXPECT_TRUE(feed(40.0, 4));  // never below the lower bound
  EXPECT_FLOAT_EQ(controller.scale(), 0.5f);
  EXPECT_FALSE(feed(40.0, 8));

  // Headroom in two windows, a window in between (neither fast nor slow): no raise yet.
  EXPECT_FALSE(feed(5.0, 8));
  EXPECT_FALSE(feed(12.0, 4));
  EXPECT_FALSE(feed(5.0, 8));
  EXPECT_TRUE(feed(5.0, 4));  // the third fast window in a row
  EXPECT_FLOAT_EQ(controller.scale(), 0.625f);
  EXPECT_TRUE(feed(5.0, 12));
  EXPECT_TRUE(feed(5.0, 12));
  EXPECT_TRUE(feed(5.0, 12));
  EXPECT_FLOAT_EQ(controller.scale(), 1.0f);
  EXPECT_FALSE(feed(5.0, 24));  // never above the upper bound
}

TEST(RenderScaleControllerTest, OneHitchInAWindowDoesNotLowerTheScale) {
  RenderScaleConfig config;  // 12-frame windows: the 90th percentile is the 11th value
  config.startScale = 1.0f;
  RenderScaleController controller(config);
  const float start = controller.scale();
  for (int i = 0; i < 11; ++i) controller.AddFrame(12.0);
  EXPECT_FALSE(controller.AddFrame(200.0));
  EXPECT_FLOAT_EQ(controller.scale(), start);
  for (int i = 0; i < 10; ++i) controller.AddFrame(12.0);
  controller.AddFrame(200.0);
  EXPECT_TRUE(controller.AddFrame(200.0));  // two slow frames in twelve: over budget
  EXPECT_LT(controller.scale(), start);
}

TEST(RenderScaleControllerTest, ARaiseTakenBackSoonMakesTheNextOneWaitLonger) {
  RenderScaleConfig config;
  config.windowFrames = 1;
  config.raiseWindows = 2;
  config.maxRaiseWindows = 8;
  config.startScale = 0.5f;
  RenderScaleController controller(config);
  const auto windows = [&](double ms, int count) {
    int changes = 0;
    for (int i = 0; i < count; ++i) changes += controller.AddFrame(ms) ? 1 : 0;
    return changes;
  };
  // Each raise to 0.625 is too slow and taken back at once: the wait doubles up to the cap.
  for (const int wait : {2, 4, 8, 8}) {
    EXPECT_EQ(controller.raiseWindowsNeeded(), wait);
    EXPECT_EQ(windows(5.0, wait - 1), 0) << "raised before " << wait << " windows";
    EXPECT_EQ(windows(5.0, 1), 1);
    EXPECT_FLOAT_EQ(controller.scale(), 0.625f);
    EXPECT_EQ(windows(20.0, 1), 1);
    EXPECT_FLOAT_EQ(controller.scale(), 0.5f);
  }
  // A raise that holds for 2 x raiseWindows windows brings the usual wait back.
  EXPECT_EQ(windows(5.0, 8), 1);
  EXPECT_EQ(windows(12.0, 5), 0);  // neither fast nor slow
  EXPECT_EQ(controller.raiseWindowsNeeded(), 2);
  // A lowering long after a raise (load that came later) does not lengthen the wait.
  EXPECT_EQ(windows(20.0, 1), 1);
  EXPECT_EQ(controller.raiseWindowsNeeded(), 2);
}

TEST(RenderScaleControllerTest, BoundsAndStartAreKeptInRange) {
  RenderScaleConfig config;
  config.minScale = 0.5f;
  config.maxScale = 1.0f;
  config.startScale = 3.0f;
  EXPECT_FLOAT_EQ(RenderScaleController(config).scale(), 1.0f);
  config.startScale = 0.1f;
  EXPECT_FLOAT_EQ(RenderScaleController(config).scale(), 0.5f);
  EXPECT_FLOAT_EQ(RenderScaleController().scale(), RenderScaleConfig{}.startScale);
}

}  // namespace
}  // namespace lf
