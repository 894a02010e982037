/*
 * Switches lists of room elements to a set value, either on request or when progress reaches a
 * mark. A pack triggers its lists one after another and counts their callbacks to learn when the
 * last is done.
 */
#include "scenarios/base/RoomScenarioStage.h"

#include <memory>

#include "level/elements/RoomElement.h"

namespace lf {

void RoomScenarioStage::Elements::Trigger(const std::function<void()>& callback) {
  if (!callback) {
    for (const Weak<RoomElement>& element : elements) {
      if (RoomElement* target = element.Get()) target->SetStageTrigger(value);
    }
    return;
  }
  activeElementsCount_ = static_cast<int>(elements.size());
  if (activeElementsCount_ == 0) {
    callback();
    return;
  }
  for (const Weak<RoomElement>& element : elements) {
    if (RoomElement* target = element.Get()) target->SetStageTrigger(value);
    // Counted outside the test above, so an element that is gone still counts down and the
    // callback is not lost.
    if (--activeElementsCount_ == 0) callback();
  }
}

void RoomScenarioStage::ElementsPack::Trigger(const std::function<void()>& callback) {
  if (!callback) {
    for (Elements& pack : packs) pack.Trigger();
    return;
  }
  activePacksCount_ = static_cast<int>(packs.size());
  if (activePacksCount_ == 0) {
    callback();
    return;
  }
  const std::function<void()> inner = [this, callback] {
    if (--activePacksCount_ == 0) callback();
  };
  // Packs of 2, 0 and 3 elements each call inner once, taking the count from 3 to 0.
  for (Elements& pack : packs) pack.Trigger(inner);
}

void TriggerRoomScenarioStage::SetScenarioProgress(float current) {
  if (isTriggered_ || current < progress) return;
  // Set before the loop, so a nested call returns at once.
  isTriggered_ = true;
  for (const Weak<RoomElement>& element : elements) {
    if (RoomElement* target = element.Get()) target->SetStageTrigger(value);
  }
}

}  // namespace lf
