// One backdrop of the menu's stage for a band of depth: it is shown (its node switched on and its
// ambient colour given to the stage's light) when the deepest floor the preview hero has reached
// is at or below levelIndex and no deeper backdrop applies.
#pragma once

#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

namespace lf {

class MenuBackdrop : public Component {
 public:
  int levelIndex = 0;  // the deepest floor index (0-based) from which this backdrop is shown
  glm::vec3 ambientColor{0.1f};

  // Of levelIndex values in increasing order, the position of the last one at or below
  // maxDungeonLevel; nothing when every one is deeper.
  static std::optional<std::size_t> Choose(const std::vector<int>& levelIndices, int maxDungeonLevel);

  // "levelIndex", "ambientColor".
  void Configure(const ComponentConfig& config) override;
};

}  // namespace lf
