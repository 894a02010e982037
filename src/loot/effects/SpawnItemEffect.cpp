/*
 * Moves an item along a curve to its spot and then hands it back to normal use. Init records the
 * target and puts the item at the start, Update advances it while the timer runs, and Land
 * restores position, rotation and pickup before Remove runs the callback. A positive timer is what
 * marks a flight in progress.
 */
#include "loot/effects/SpawnItemEffect.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "loot/world/Item.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"

namespace lf {

void SpawnItemEffect::Init(Item& item, std::function<void()> callback) {
  item_ = &item;
  callback_ = std::move(callback);
  item.disabled = true;
  const glm::vec3 from = position();
  // The target is read before the item is moved to the start below; afterwards it would be lost.
  const glm::vec3 to = item.position();
  const glm::vec3 control = (from + to) * 0.5f + glm::vec3(0.0f, height.random(runtime().random()), 0.0f);
  quadBez_.Init(from, control, to);
  defaultRotation_ = item.rotation();
  const glm::vec3 offset = to - from;
  const float length = glm::length(offset);
  // The tumbling axis is horizontal and at right angles to the flight. It is zero, so nothing
  // tumbles, when start and target coincide or lie straight above each other.
  rotateVector_ = length > 0.0f ? glm::cross(offset / length, glm::vec3(0.0f, 1.0f, 0.0f)) : glm::vec3(0.0f);
  item.SetLanding(to, defaultRotation_);
  item.SetPosition(from);
  timer_ = time;
  // A time of 0 lands at once, which also keeps Update from dividing by it.
  if (!(timer_ > 0.0f)) Land();
}

void SpawnItemEffect::Update(float deltaTime) {
  if (!(timer_ > 0.0f)) return;
  timer_ -= deltaTime;
  Item* item = item_.Get();
  // If the item has been destroyed in flight, Land skips it but still runs the callback and
  // removes the effect.
  if (timer_ <= 0.0f || !item) {
    Land();
    return;
  }
  const float t = 1.0f - timer_ / time;
  item->SetPosition(quadBez_.Interp(t));
  // With 720 degrees and a time of 1, a timer of 0.75 gives t = 0.25 and 540 degrees left.
  const glm::vec3 euler = rotateVector_ * glm::mix(rotateAngle, 0.0f, t);
  item->SetRotation(defaultRotation_ * glm::quat(glm::radians(euler)));
}

void SpawnItemEffect::Land() {
  timer_ = 0.0f;
  if (Item* item = item_.Get()) {
    item->disabled = false;
    item->SetPosition(quadBez_.point2);
    item->SetRotation(defaultRotation_);
    item->ClearLanding();
  }
  Remove();
}

void SpawnItemEffect::Remove() {
  // The callback is taken out of the member first, so a Remove called from inside it cannot run it
  // twice.
  std::function<void()> callback = std::move(callback_);
  callback_ = nullptr;
  item_ = nullptr;
  if (callback) callback();
  Effect::Remove();
}

void SpawnItemEffect::Configure(const ComponentConfig& config) {
  Effect::Configure(config);
  const JsonReader& fields = config.fields();
  if (fields.Has("height")) height = Range::Float::Read(fields.Object("height"));
  rotateAngle = fields.Float("rotateAngle", rotateAngle);
  time = fields.Float("time", time);
  if (!(time >= 0.0f)) fields.FieldError("time", "must be at least 0");
}

}  // namespace lf
