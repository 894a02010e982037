// A trigger that fires the first frame the room's hero stands inside a rectangle of the trigger's
// local x-z plane, centred on it (lower edges included, upper edges excluded).
#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/Weak.h"
#include "scenarios/triggers/ScenarioTrigger.h"

namespace lf {

class AreaScenarioTrigger : public ScenarioTrigger {
 public:
  glm::vec2 area{2.0f, 2.0f};  // width along local x, depth along local z

  void Init(Room& room, Callback callback) override;
  // Whether a world point lies in the rectangle.
  bool Contains(const glm::vec3& world) const;

  void Configure(const ComponentConfig& config) override;

 protected:
  void Update(float deltaTime) override;

 private:
  glm::vec2 rectMin_{0.0f};
  glm::vec2 rectSize_{0.0f};
  Weak<Room> room_;
};

}  // namespace lf
