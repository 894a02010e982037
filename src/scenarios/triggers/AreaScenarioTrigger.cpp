/*
 * Fixes the rectangle and the room at Init, then has Update test the hero's position in the node's
 * local space until the first hit.
 */
#include "scenarios/triggers/AreaScenarioTrigger.h"

#include "level/rooms/Room.h"
#include "platform/scene/ComponentConfig.h"

namespace lf {

void AreaScenarioTrigger::Init(Room& room, Callback callback) {
  ScenarioTrigger::Init(room, std::move(callback));
  room_ = &room;
  // The default area of 2 by 2 starts at (-1, -1): local x = -1 is inside, x = 1 is outside. A
  // later change to area takes effect only at the next Init.
  rectMin_ = -area * 0.5f;
  rectSize_ = area;
}

bool AreaScenarioTrigger::Contains(const glm::vec3& world) const {
  // Local height is not tested; the rectangle's y stands for local z.
  const glm::vec3 local = node().InverseTransformPoint(world);
  return local.x >= rectMin_.x && local.x < rectMin_.x + rectSize_.x && local.z >= rectMin_.y &&
         local.z < rectMin_.y + rectSize_.y;
}

void AreaScenarioTrigger::Update(float /*deltaTime*/) {
  if (isTriggered_ || !isInitiated()) return;
  const Room* room = room_.Get();
  const Node* hero = room ? room->GetHero() : nullptr;
  if (hero && Contains(hero->position())) Trigger();
}

void AreaScenarioTrigger::Configure(const ComponentConfig& config) {
  const JsonReader area = config.fields().Object("area");
  this->area = glm::vec2(area.Float("x", this->area.x), area.Float("y", this->area.y));
  if (this->area.x <= 0.0f || this->area.y <= 0.0f) {
    config.fields().FieldError("area", "both sides must be above 0");
    // Each side is raised separately: (0, 3) becomes (0.1, 3).
    this->area = glm::max(this->area, glm::vec2(0.1f));
  }
}

}  // namespace lf
