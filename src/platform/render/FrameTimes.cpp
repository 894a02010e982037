/*
 * Each frame goes both into a list of the whole run and into a queue of the latest frames, whose
 * total length is kept as a running sum. Adding trims that queue at its old end. Both summaries
 * then pass through the same step, which sorts copies to pick its percentiles, so the stored order
 * stays untouched.
 */
#include "platform/render/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace lf {

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const double rank = std::ceil(std::clamp(share, 0.0, 1.0) * static_cast<double>(values.size()));
  // Ranks count from 1: five values at share 0.5 give 2.5, rounded up to rank 3, index 2.
  const std::size_t index = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
  return values[std::min(index, values.size() - 1)];
}

void FrameTimes::Add(double frameMs, double logicMs) {
  frames_.push_back(frameMs);
  logicSum_ += logicMs;
  recent_.push_back({frameMs, logicMs});
  recentMs_ += frameMs;
  // The oldest frame leaves once the others fill the window without it: after 600, 500 and 600 ms
  // with a 1 s window, the first goes, as 1100 ms remain.
  while (recent_.size() > 1 && recentMs_ - recent_.front().frameMs >= recentSeconds_ * 1000.0) {
    recentMs_ -= recent_.front().frameMs;
    recent_.pop_front();
  }
}

FrameTimeSummary FrameTimes::Summarize(const std::vector<double>& frames, double logicSum) {
  FrameTimeSummary summary;
  summary.frames = frames.size();
  if (frames.empty()) return summary;
  summary.medianMs = Percentile(frames, 0.5);
  summary.p99Ms = Percentile(frames, 0.99);
  summary.worstMs = *std::max_element(frames.begin(), frames.end());
  summary.logicMs = logicSum / static_cast<double>(frames.size());
  return summary;
}

FrameTimeSummary FrameTimes::Whole() const { return Summarize(frames_, logicSum_); }

FrameTimeSummary FrameTimes::Recent() const {
  std::vector<double> frames;
  frames.reserve(recent_.size());
  double logicSum = 0.0;
  for (const Sample& sample : recent_) {
    frames.push_back(sample.frameMs);
    logicSum += sample.logicMs;
  }
  return Summarize(frames, logicSum);
}

}  // namespace lf
