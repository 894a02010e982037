// A bar shown in the 3D world (a creature's health over its head, a ring around an object): one
// job, showing a progress between 0 and 1. The kinds build their mesh once and only recolour it.
#pragma once

#include "core/object/AObject.h"

namespace lf {

class ProgressBar : public AObject {
 public:
  // Shows or hides the bar; the base does nothing.
  virtual void SetVisible(bool /*value*/) {}
  // Progress is clamped to [0, 1] (a value that is not a number counts as 0).
  virtual void SetProgress(float progress) = 0;
};

}  // namespace lf
