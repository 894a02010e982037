// Driver of the boot scene: runs the one-time data migrations in order, then loads "Menu".
// The migrations are the Patch components on the Boot's own node, in component order.
#pragma once

#include <vector>

#include "platform/scene/Component.h"

namespace lf {

class Patch;

class Boot : public Component {
 public:
  std::vector<Patch*> patches() const;

 protected:
  void Start() override;
};

}  // namespace lf
