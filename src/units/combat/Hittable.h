// Anything that can be struck: units and breakable props. Attackers look for it on the owner node
// of every collider their query finds.
#pragma once

#include "units/combat/Damage.h"

namespace lf {

class Hittable {
 public:
  virtual void Hit(const Damage& damage) = 0;

 protected:
  virtual ~Hittable() = default;
};

}  // namespace lf
