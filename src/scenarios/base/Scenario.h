// Base of the room and town scenarios: the script of what happens in a location.
#pragma once

#include "core/object/AObject.h"

namespace lf {

class Scenario : public AObject {
 public:
  // Whether the town-portal and room-teleport scrolls work here.
  virtual bool isTeleportAvailable() const { return true; }
  // Stops the scenario's activity and writes the state that outlives the room into its record.
  virtual void Release() {}
  virtual void Save() {}
};

}  // namespace lf
