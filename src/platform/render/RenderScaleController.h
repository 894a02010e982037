// Dynamic resolution: picks the 3D pass's render scale from measured frame times so frames keep
// within a budget. It lowers the scale by a step when a window of frames runs over the budget
// (two steps when far over) and raises it by a step only after several windows in a row with
// clear headroom, so it does not swing back and forth around the edge.
#pragma once

#include <vector>

namespace lf {

struct RenderScaleConfig {
  float minScale = 0.5f;
  float maxScale = 1.0f;
  float step = 0.125f;
  double budgetMs = 1000.0 / 60.0;
  int windowFrames = 12;      // frames measured per decision
  double lowerAbove = 0.9;    // the window's 90th percentile above budget x this: lower
  double raiseBelow = 0.6;    // ... below budget x this in raiseWindows windows running: raise
  int raiseWindows = 4;
  float startScale = 0.5f;  // start cheap; raised once frames show headroom
};

class RenderScaleController {
 public:
  explicit RenderScaleController(RenderScaleConfig config = {});

  // One frame's length (to the renderer's finish); true when the scale changed.
  bool AddFrame(double frameMs);
  float scale() const { return scale_; }
  const RenderScaleConfig& config() const { return config_; }

 private:
  void SetScale(float scale);

  RenderScaleConfig config_;
  float scale_;
  std::vector<double> window_;
  int goodWindows_ = 0;
};

}  // namespace lf
