// Base of every room scenario: created by the room's scenario configuration when the room is
// initialised, it follows the room's hero and tells the rest of the game about its main event.
#pragma once

#include <string>

#include <optional>

#include "core/data/LoadResult.h"
#include "platform/events/Event.h"
#include "scenarios/base/Scenario.h"

namespace lf {

class Node;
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

  // The node of the boss this scenario fights, while it lives; none for rooms without a boss.
  virtual Node* boss() const { return nullptr; }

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

  // The room record's saved scenario text ("" when never saved or when there is no record).
  std::string SavedText() const;
  // The saved record: nothing when the room was never left, or (logged) when its text does not
  // read as a T; the scenario then lays the room out as on a first visit.
  template <typename T>
  std::optional<T> LoadRecord() const {
    const std::string text = SavedText();
    if (text.empty()) return std::nullopt;
    LoadResult<T> loaded = Data::Scenario::Load<T>(text);
    if (!loaded.ok()) {
      LogUnreadRecord(loaded.error);
      return std::nullopt;
    }
    return std::move(*loaded.value);
  }
  // Stores a scenario record's JSON text in the room's record.
  void StoreRecord(const Data::Scenario& record);
  // The node of the room's hero, or nullptr.
  Node* heroNode() const;

 private:
  void LogUnreadRecord(const std::string& error) const;

 protected:

  Weak<Room> room_;
  bool completed_ = false;
};

}  // namespace lf
