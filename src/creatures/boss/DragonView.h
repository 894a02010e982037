// The dragon's presentation: a creature view with the "Fly" flag of its flying pose.
#pragma once

#include "creatures/view/CreatureView.h"

namespace lf {

class DragonView : public CreatureView {
 public:
  // The animator flag "Fly"; the pose changes at once (as attacks and casts do), so a cast or
  // attack started right after it starts from the air.
  void Fly(bool value);
  bool flying() const { return flying_; }

 private:
  bool flying_ = false;
};

}  // namespace lf
