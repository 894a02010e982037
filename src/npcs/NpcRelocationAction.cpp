// Walking between points.
#include "npcs/NpcRelocationAction.h"

#include <glm/geometric.hpp>

#include "npcs/NpcController.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "units/movement/Movement.h"

namespace lf {

namespace {

// A zero vector stays zero instead of becoming NaN, so a dot product with it is 0.
glm::vec3 Unit(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > 0.0f ? v / length : glm::vec3(0.0f);
}

// Squared distance over all three axes, height included. Callers compare it with squared limits,
// which avoids a square root.
float Flat2(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

}  // namespace

std::optional<glm::vec3> NpcRelocationAction::FindPointInRange(const glm::vec3& target, const Range::Float& within,
                                                                float angleRatio) {
  NpcController* npc = controller();
  const glm::vec3 toNpc = Unit((npc ? npc->position() : target) - target);
  std::vector<glm::vec3> passing;
  for (const glm::vec3& p : points) {
    const float d2 = Flat2(p, target);
    if (d2 < within.min * within.min || d2 >= within.max * within.max) continue;
    // When target is the NPC's own position, toNpc is zero and every dot product is 0: a ratio of
    // -1 passes all points, while a positive one would pass none.
    if (glm::dot(toNpc, Unit(p - target)) < angleRatio) continue;
    passing.push_back(p);
  }
  if (passing.empty()) return std::nullopt;
  // The draw must leave out its upper bound, since size() itself is no valid index.
  return passing[static_cast<std::size_t>(runtime().random().Range(0, static_cast<int>(passing.size())))];
}

void NpcRelocationAction::OnPerform() {
  NpcController* npc = controller();
  const std::optional<glm::vec3> found = npc ? FindPointInRange(npc->position(), range, -1.0f) : std::nullopt;
  // With no controller or no point in range the action completes at once, so destination_ is set
  // only for a walk that really starts.
  if (!found) {
    Complete();
    return;
  }
  destination_ = *found;
  npc->Move(destination_);
}

void NpcRelocationAction::OnUpdate(float /*deltaTime*/) {
  NpcController* npc = controller();
  if (!npc) return;
  const Movement* movement = npc->movement();
  if (movement && Flat2(movement->destination(), destination_) >= MIN_DISTANCE * MIN_DISTANCE) {
    npc->Move(destination_);  // the order was lost or changed
  }
  // Taking the destination's height leaves only x and z to decide arrival, so a point above or
  // below the NPC's origin can still be reached.
  glm::vec3 here = npc->position();
  here.y = destination_.y;
  // An NPC without a movement can never arrive, so it completes on its first update.
  if (Flat2(here, destination_) < MIN_DISTANCE * MIN_DISTANCE || !movement) Complete();
}

void NpcRelocationAction::OnComplete() {
  if (NpcController* npc = controller()) npc->Stop();
  timer_ = runtime().random().Range(cooldown.min, cooldown.max);
}

void NpcRelocationAction::Release() {
  // Stops the walk before the base release, while the action still has its state.
  if (NpcController* npc = controller()) npc->Stop();
  NpcAction::Release();
}

void NpcRelocationAction::Configure(const ComponentConfig& config) {
  NpcAction::Configure(config);
  const JsonReader& f = config.fields();
  if (f.Has("cooldown")) cooldown = Range::Float::Read(f.Object("cooldown"));
  if (f.Has("range")) range = Range::Float::Read(f.Object("range"));
  // Points are appended to those already in the list.
  f.Array("points", [&](const JsonReader& point, std::size_t) { points.push_back(point.AsVector3()); });
}

}  // namespace lf
