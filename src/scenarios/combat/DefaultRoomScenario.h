// The plain room: laid out once (a reward on a chest spot, loot on other spots, one pack of
// monsters placed far from the hero and from each other), restored on later visits with the
// monsters that survived. It never ends and raises no event.
#pragma once

#include <vector>

#include "core/data/Data.h"
#include "scenarios/base/RoomScenario.h"

namespace lf {

class DefaultScenarioConfig;
class UnitController;

class DefaultRoomScenario : public RoomScenario {
 public:
  struct DefaultScenarioData : Data::Scenario {
    std::vector<Element> items;
    std::vector<Element> creatures;

   protected:
    void WriteFields(Json& object) const override;
    void ReadFields(const JsonReader& object) override;
  };

  void Init(Room& room, const RoomScenarioConfig& scenarioConfig) override;
  // Stores the items lying in the room and the living monsters.
  void Release() override;

  int creaturesCount() const { return creaturesCount_; }

 private:
  void SetUp(Room& room, Node& hero);
  bool Restore(Room& room);
  void LayOut(Room& room, Node& hero);
  void Watch(UnitController& creature);
  void OnCreatureDied();

  const DefaultScenarioConfig* config_ = nullptr;
  int creaturesCount_ = 0;
};

}  // namespace lf
