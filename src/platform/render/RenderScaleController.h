// Dynamic resolution: picks the 3D pass's render scale from measured frame times so frames keep
// within a budget. It lowers the scale by a step when a window of frames runs over the budget
// (two steps when far over) and raises it by a step only after several windows in a row with
// clear headroom, so it does not swing back and forth around the edge. A raise that has to be
// taken back within 2 x raiseWindows windows makes the next raise wait twice as long (up to maxRaiseWindows): each
// failed try costs a window of slow frames.
#pragma once

#include <vector>

namespace lf {

struct RenderScaleConfig {
  float minScale = 0.375f;  // 480 x 270 at 720p: soft, still readable; the screen pass stays sharp
  float maxScale = 1.0f;
  float step = 0.125f;
  double budgetMs = 1000.0 / 60.0;
  int windowFrames = 12;      // frames measured per decision
  double lowerAbove = 0.8;    // the window's 90th percentile above budget x this: lower (frames
                              // that take 2 x their median when the cores are shared must fit too)
  double raiseBelow = 0.6;    // ... below budget x this in raiseWindows windows running: raise
  int raiseWindows = 4;
  int maxRaiseWindows = 64;  // the longest wait after raises that failed
  float startScale = 0.5f;  // start cheap; raised once frames show headroom
};

class RenderScaleController {
 public:
  explicit RenderScaleController(RenderScaleConfig config = {});

  // One frame's length (to the renderer's finish); true when the scale changed.
  bool AddFrame(double frameMs);
  float scale() const { return scale_; }
  const RenderScaleConfig& config() const { return config_; }
  // Windows with headroom needed before the next raise (raiseWindows, longer after failed raises).
  int raiseWindowsNeeded() const { return raiseWindowsNeeded_; }

 private:
  void SetScale(float scale);

  RenderScaleConfig config_;
  float scale_;
  std::vector<double> window_;
  int goodWindows_ = 0;
  int raiseWindowsNeeded_ = 0;
  int windowsSinceRaise_ = -1;  // -1: no raise to judge
};

}  // namespace lf
