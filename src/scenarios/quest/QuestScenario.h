// Base of the quest room scenarios (caves, temple, dungeon, final room): the room's quest
// controller runs its mechanisms, the scenario restores or starts it and finishes when it reports
// success. Nobody teleports out of a quest room, and a save made before the quest is done puts the
// hero back at the room's entrance. Only the items and the finished flag outlive a visit.
#pragma once

#include <optional>
#include <vector>

#include "core/data/Data.h"
#include "scenarios/base/RoomScenario.h"

namespace lf {

class HeroController;

class QuestScenario : public RoomScenario {
 public:
  // The saved record of every quest scenario.
  struct QuestScenarioData : Data::Scenario {
    std::vector<Element> items;
    bool completed = false;

   protected:
    void WriteFields(Json& object) const override;
    void ReadFields(const JsonReader& object) override;
  };

  void Init(Room& room, const RoomScenarioConfig& scenarioConfig) override;
  // Never, not even in an empty quest room.
  bool isTeleportAvailable() const override { return false; }
  // Writes the record; an unfinished quest saves the hero at the first door's arrival point with
  // that door's rotation, a finished one where it stands.
  void Save() override;
  // Stores the items and the finished flag.
  void Release() override;

 protected:
  // Finds or builds the room's quest controller, when the scenario is created (before the room's
  // elements are gathered and the hero arrives).
  virtual void Prepare(Room& room) = 0;
  // The quest's own set-up, each time a hero is placed in the room.
  virtual void SetUp(Room& room) = 0;
  // Restores the finished flag and the items from the saved record, when there is one.
  void Restore(Room& room);
  // The items Release stores (the caves quest leaves its quest item out).
  virtual std::vector<Data::Scenario::Element> SavedItems(Room& room);
  HeroController* hero() const;
  const RoomScenarioConfig* baseConfig() const { return baseConfig_; }

 private:
  const RoomScenarioConfig* baseConfig_ = nullptr;
};

}  // namespace lf
