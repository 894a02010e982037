// Frame times of a run: every frame's length (to the renderer's finish) and the time the game's
// logic took, summed up as median, 99th percentile and worst, for the whole run or its last second.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace lf {

struct FrameTimeSummary {
  std::size_t frames = 0;
  double medianMs = 0.0;
  double p99Ms = 0.0;
  double worstMs = 0.0;
  double logicMs = 0.0;  // mean per frame
};

// The value at a share (0..1) of the sorted values: the smallest value that at least that share
// of the values do not exceed (nearest rank). 0 for no values.
double Percentile(std::vector<double> values, double share);

class FrameTimes {
 public:
  // recentSeconds: how much of the latest frames Recent() covers.
  explicit FrameTimes(double recentSeconds = 1.0) : recentSeconds_(recentSeconds) {}

  void Add(double frameMs, double logicMs);

  FrameTimeSummary Whole() const;
  // The frames of the last recentSeconds (at least the last frame).
  FrameTimeSummary Recent() const;
  std::size_t count() const { return frames_.size(); }

 private:
  struct Sample {
    double frameMs;
    double logicMs;
  };
  static FrameTimeSummary Summarize(const std::vector<double>& frames, double logicSum);

  double recentSeconds_;
  std::vector<double> frames_;
  double logicSum_ = 0.0;
  std::deque<Sample> recent_;
  double recentMs_ = 0.0;
};

}  // namespace lf
