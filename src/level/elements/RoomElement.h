// Base of the room elements that a scenario stage switches: one operation, SetStageTrigger.
#pragma once

#include "core/object/AObject.h"

namespace lf {

class RoomElement : public AObject {
 public:
  // Called with true or false when a stage that lists the element begins or ends.
  virtual void SetStageTrigger(bool /*value*/) {}
};

}  // namespace lf
