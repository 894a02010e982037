// A stage of a room scenario: a component inside the room that switches the room's elements
// (doors, levers, gates, lights) at the scenario's key moments through SetStageTrigger.
#pragma once

#include <functional>
#include <vector>

#include "core/object/AObject.h"
#include "platform/scene/Weak.h"

namespace lf {

class RoomElement;
class RoomScenario;

class RoomScenarioStage : public AObject {
 public:
  // A list of elements switched to one value.
  struct Elements {
    std::vector<Weak<RoomElement>> elements;
    bool value = false;

    // Calls SetStageTrigger(value) on every element still alive, in list order; with a callback,
    // runs it right after the last one (at once for an empty list), within the call.
    void Trigger(const std::function<void()>& callback = {});

   private:
    int activeElementsCount_ = 0;
  };

  // Several lists switched together.
  struct ElementsPack {
    std::vector<Elements> packs;

    // Triggers every pack; with a callback, runs it once after the last pack has finished (at once
    // without packs).
    void Trigger(const std::function<void()>& callback = {});

   private:
    int activePacksCount_ = 0;
  };

  virtual void OnScenarioInit(RoomScenario& /*scenario*/) {}
  virtual void OnScenarioStart() {}
  virtual void OnScenarioUpdate(float /*progress*/) {}
  virtual void OnScenarioFinish() {}
  virtual void SetScenarioProgress(float /*progress*/) {}
};

// A stage that switches its elements once, the first time the scenario's progress reaches a mark.
class TriggerRoomScenarioStage : public RoomScenarioStage {
 public:
  std::vector<Weak<RoomElement>> elements;
  float progress = 0.0f;
  bool value = false;

  void SetScenarioProgress(float current) override;
  bool isTriggered() const { return isTriggered_; }

 private:
  bool isTriggered_ = false;
};

}  // namespace lf
