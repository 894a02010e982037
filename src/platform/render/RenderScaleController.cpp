/*
 * Collects frame times into a window and, once it is full, turns their 90th percentile into one
 * decision: lower the scale, count towards a raise, or restart that count. The constructor puts
 * the limits in order first and later changes go through SetScale, so the scale stays between
 * minScale and maxScale. windowsSinceRaise_ carries the judgement of the last raise across
 * windows, which sets how long the next one waits.
 */
#include "platform/render/RenderScaleController.h"

#include <algorithm>

#include "platform/render/FrameTimes.h"

namespace lf {

RenderScaleController::RenderScaleController(RenderScaleConfig config) : config_(config) {
  config_.minScale = std::clamp(config_.minScale, 0.1f, 1.0f);
  // minScale is bounded first because std::clamp needs a lower limit no greater than the upper.
  config_.maxScale = std::clamp(config_.maxScale, config_.minScale, 1.0f);
  config_.step = std::max(config_.step, 0.01f);
  config_.windowFrames = std::max(config_.windowFrames, 1);
  config_.raiseWindows = std::max(config_.raiseWindows, 1);
  config_.maxRaiseWindows = std::max(config_.maxRaiseWindows, config_.raiseWindows);
  raiseWindowsNeeded_ = config_.raiseWindows;
  scale_ = std::clamp(config_.startScale, config_.minScale, config_.maxScale);
  window_.reserve(static_cast<std::size_t>(config_.windowFrames));
}

void RenderScaleController::SetScale(float scale) {
  scale_ = std::clamp(scale, config_.minScale, config_.maxScale);
}

bool RenderScaleController::AddFrame(double frameMs) {
  window_.push_back(frameMs);
  if (static_cast<int>(window_.size()) < config_.windowFrames) return false;
  const double slow = Percentile(window_, 0.9);
  window_.clear();
  const float before = scale_;
  if (windowsSinceRaise_ >= 0) ++windowsSinceRaise_;
  if (slow > config_.budgetMs * config_.lowerAbove) {
    goodWindows_ = 0;
    // With the default budget, above 13.3 ms drops 0.125 and above 25 ms drops 0.25.
    SetScale(scale_ - config_.step * (slow > config_.budgetMs * 1.5 ? 2.0f : 1.0f));
    if (windowsSinceRaise_ >= 0 && windowsSinceRaise_ <= 2 * config_.raiseWindows && scale_ != before) {
      // The last raise did not hold: wait longer before trying again.
      raiseWindowsNeeded_ = std::min(raiseWindowsNeeded_ * 2, config_.maxRaiseWindows);
    }
    windowsSinceRaise_ = -1;
  } else if (slow < config_.budgetMs * config_.raiseBelow) {
    if (++goodWindows_ >= raiseWindowsNeeded_) {
      goodWindows_ = 0;
      SetScale(scale_ + config_.step);
      // At maxScale nothing changed, so there is no raise to judge.
      if (scale_ != before) windowsSinceRaise_ = 0;
    }
  } else {
    goodWindows_ = 0;
  }
  if (windowsSinceRaise_ > 2 * config_.raiseWindows) {
    // The raise held: later ones wait the usual time.
    raiseWindowsNeeded_ = config_.raiseWindows;
    windowsSinceRaise_ = -1;
  }
  return scale_ != before;
}

}  // namespace lf
