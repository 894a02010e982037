// Base of every room scenario: created by the room's scenario configuration when the room is
// initialised, it follows the room's hero and tells the rest of the game about its main event.
#pragma once

#include "platform/events/Event.h"
#include "scenarios/base/Scenario.h"

namespace lf {

class Room;
class RoomScenarioConfig;

class RoomScenario : public Scenario {
 public:
  Event<RoomScenario&> onStarted;
  Event<RoomScenario&, float> onUpdated;  // progress of the main event, in [0, 1]
  Event<RoomScenario&> onFinished;

  // Keeps the room and starts the calm music. Derived scenarios call it first, then subscribe
  // their set-up to the room's onHeroSet.
  virtual void Init(Room& room, const RoomScenarioConfig& scenarioConfig);
  virtual void UpdateProgress(float /*progress*/) {}

  // True while the room has no living creature.
  bool isTeleportAvailable() const override;
  // Release(), then the hero saves its own state.
  void Save() override;

  Room* room() const { return room_.Get(); }
  bool completed() const { return completed_; }

 protected:
  void OnStarted() { onStarted.Raise(*this); }
  void OnUpdated(float progress) { onUpdated.Raise(*this, progress); }
  // Sets completed first.
  void OnFinished() {
    completed_ = true;
    onFinished.Raise(*this);
  }

  Weak<Room> room_;
  bool completed_ = false;
};

}  // namespace lf
