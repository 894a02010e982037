// Walking somewhere else: a point of the action's list at a distance from the NPC within `range`,
// drawn uniformly; on arrival the action rests for a time drawn from `cooldown`.
#pragma once

#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "core/math/Range.h"
#include "npcs/NpcAction.h"

namespace lf {

class NpcRelocationAction : public NpcAction {
 public:
  Range::Float cooldown{4.0f, 9.0f};
  Range::Float range{1.0f, 12.0f};
  std::vector<glm::vec3> points;  // world points the NPC walks between

  // A point whose distance to target is in [range.min, range.max) and whose direction from target
  // agrees with the NPC's by at least angleRatio (dot product of unit vectors; -1 lets all pass).
  std::optional<glm::vec3> FindPointInRange(const glm::vec3& target, const Range::Float& within, float angleRatio);
  const glm::vec3& destination() const { return destination_; }

  void Release() override;
  void Configure(const ComponentConfig& config) override;

 protected:
  void OnPerform() override;
  void OnUpdate(float deltaTime) override;
  void OnComplete() override;

 private:
  glm::vec3 destination_{0.0f};
};

}  // namespace lf
